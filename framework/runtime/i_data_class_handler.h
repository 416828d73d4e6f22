#pragma once
// The type-independent face of DataClassHandler<T> (data_class_handler.h).

#include "framework/runtime/i_data_class.h"

#include <string>

namespace fw {

class IDataClassHandler {
public:
    virtual ~IDataClassHandler() = default;

    virtual void EnableAutoSave() = 0;
    virtual void SetFileName(std::string fileName) = 0;
    virtual void Load() = 0;
    virtual void RefreshDataByDay() = 0;
    // The held record (owned by the handler), or null before Load.
    virtual IDataClass* GetDataClass() const = 0;

    // The held record as TData, or null when there is none or it is not one.
    template <class TData>
    TData* GetData() const {
        return dynamic_cast<TData*>(GetDataClass());
    }
};

}  // namespace fw
