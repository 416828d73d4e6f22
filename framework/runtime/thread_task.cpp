/*
 * Returns a task to its source handler inside a ResultTask, which shares ownership, runs
 * ProcessResult once and then leaves that loop.
 */
#include "framework/runtime/thread_task.h"

#include "framework/runtime/thread_handler.h"

namespace fw {

void CalculateResultTask::SendResult() {
    if (m_SourceThread != nullptr) {
        m_SourceThread->PostTask(std::make_shared<ResultTask>(shared_from_this()));
    }
}

bool ResultTask::Execute() {
    if (m_Task) {
        m_Task->ProcessResult();
    }
    return true;
}

}  // namespace fw
