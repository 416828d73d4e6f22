#pragma once
// The base of data records kept in data-class files (data_class_handler.h). A record lists its
// JSON members with a DescribeJson field table (json_mapping.h) like any record; the dirty flag
// is not one of them. The record marks itself dirty on every change it wants written.
//
//     struct Progress : fw::IDataClass {
//         int level = 0;
//         static void DescribeJson(fw::JsonFields<Progress>& f) { f.Add("level", &Progress::level); }
//         std::string ToString() const override { return fw::DataClassText(*this); }
//     };

#include "framework/runtime/data_dirty_recorder.h"
#include "framework/runtime/json_helper.h"
#include "framework/runtime/json_value.h"

#include <string>

namespace fw {

class IDataClass {
public:
    virtual ~IDataClass() = default;

    // "[name=<name>,value=<value>]" for every JSON member, in the table's order, with nothing
    // between; a record's override passes itself to DataClassText. Empty in the base.
    virtual std::string ToString() const { return {}; }
    // Fills a record made because none could be read.
    virtual void InitWithDefaultData() {}
    virtual void RefreshDataByDay() {}
    // Runs once a record has been read or made with default data.
    virtual void OnDataLoadFinish() {}

    bool isDirty() const { return m_DirtyRecorder.GetIsDirty(); }
    void SetDataDirty() { m_DirtyRecorder.SetIsDirty(true); }
    void ResetDataDirty() { m_DirtyRecorder.SetIsDirty(false); }

    // The text of ToString for a JSON tree of members: a text value as it stands, true and false as
    // "True" and "False", anything else as its compact JSON.
    static std::string MembersText(const JsonValue& members);

private:
    DataDirtyRecorder m_DirtyRecorder;
};

// ToString's text for a record of a DescribeJson type.
template <class R>
std::string DataClassText(const R& record) {
    const std::string json = JsonHelper::ToJson(record);  // empty, and logged, when it fails
    if (json.empty()) return {};
    auto members = JsonHelper::ToObject(json);
    return members ? IDataClass::MembersText(*members) : std::string();
}

}  // namespace fw
