#pragma once
// The base of the event-report adapters whose service takes event names alone: the reports with
// parameters do nothing. A derived adapter starts its service and sends the name.

#include "sdk/events/base_event_report_adapter.h"

namespace sdk {

class NameOnlyEventAdapter : public BaseEventReportAdapter {
public:
    using BaseEventReportAdapter::ReportEvent;
    void ReportEvent(std::string_view, std::string_view, std::string_view) final {}
    void ReportEvent(std::string_view, std::string_view, std::int32_t) final {}
    void ReportEvent(std::string_view, std::string_view, double) final {}
    void ReportEvent(std::string_view, std::string_view, std::int64_t) final {}
    void ReportEvent(std::string_view, const EventArgs&) final {}
};

}  // namespace sdk
