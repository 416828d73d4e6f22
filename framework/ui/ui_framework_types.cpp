#include "framework/ui/ui_framework_types.h"

#include "engine/core/field_table.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_root.h"

namespace fw {

void RegisterUiFrameworkTypes() {
    for (const engine::TypeInfo* t : {&UIRoot::StaticType(), &AbstractPage::StaticType(), &AbstractPanel::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
}

}  // namespace fw
