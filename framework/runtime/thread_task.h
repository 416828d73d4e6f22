#pragma once
// Tasks for task loops (task_loop.h). A task's Execute runs on the loop's thread once per pass
// until it returns true; ProcessResult is the result step, run where the result is wanted.
// Tasks are shared: loops and result tasks hold them by std::shared_ptr.

#include <memory>

namespace fw {

class IThreadHandler;

class IThreadTask : public std::enable_shared_from_this<IThreadTask> {
public:
    virtual ~IThreadTask() = default;
    // True: done, the task leaves the loop. False: run again on the next pass.
    virtual bool Execute() = 0;
    virtual void ProcessResult() = 0;
};

class AbstractTask : public IThreadTask {
public:
    bool Execute() override { return true; }
    void ProcessResult() override {}
};

// A task whose result travels back: its Execute does the work on a worker and calls SendResult,
// which posts a ResultTask to the handler that made it, where ProcessResult then runs.
class CalculateResultTask : public AbstractTask {
public:
    // `sourceThread` is not owned and must outlive the task's SendResult (null: no result step).
    explicit CalculateResultTask(IThreadHandler* sourceThread) : m_SourceThread(sourceThread) {}
    void SendResult();

private:
    IThreadHandler* m_SourceThread;
};

// Carries a task to the thread that wants its result; Execute calls the task's ProcessResult.
class ResultTask : public IThreadTask {
public:
    explicit ResultTask(std::shared_ptr<IThreadTask> task) : m_Task(std::move(task)) {}
    bool Execute() override;
    void ProcessResult() override {}

private:
    std::shared_ptr<IThreadTask> m_Task;
};

}  // namespace fw
