#pragma once
// The panel registry: ui id -> UIData (template name, cache counts, singleton flag). Records are
// added once and live for the process; the first registration of an id wins. Main thread only.
//
// A panel class declares itself with a static member:
//
//   class HomePanel : public fw::AbstractPanel {
//   public:
//       static constexpr fw::UIInfoConfig kUIInfoConfig{"HomePanel", 0, 0, "Hub.HomePanel"};
//   };
//   fw::UIDataTable::Register<HomePanel>();   // from the panel folder's register function
//
// The ui id is StringHash(uiName). Every class-based operation of the manager reads the
// declaration through UIInfoConfigOf<T>(), which registers it too (a repeat is dropped).

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "framework/util/enum_table.h"

namespace fw {

// The id that means "no panel": records reset to it; no name may hash to it.
inline constexpr std::int32_t kNoPanelID = -1;

// A panel class's declaration: its template name, an unused type, its cache count and the full
// class name written by " Is Opened".
struct UIInfoConfig {
    std::string_view uiName;
    int uiType = 0;
    int cacheCount = 0;
    std::string_view fullName;
};

template <class T>
concept DeclaresPanel = requires {
    { T::kUIInfoConfig } -> std::convertible_to<UIInfoConfig>;
};

class UIData {
public:
    UIData(std::int32_t pID, std::optional<std::type_index> pType, std::string pName, bool singleton = true,
           int cacheCount = 0)
        : m_Name(std::move(pName)), m_UIID(pID), m_PanelClassType(pType), m_CacheCount(cacheCount),
          m_IsSingleton(singleton) {}

    const std::string& name() const { return m_Name; }
    std::int32_t uiID() const { return m_UIID; }
    const std::optional<std::type_index>& panelClassType() const { return m_PanelClassType; }
    bool isSingleton() const { return m_IsSingleton; }
    // Declared plus short-cache count; may be below zero.
    int cacheCount() const { return m_CacheCount + m_ShortCacheCount; }
    int shortCacheCount() const { return m_ShortCacheCount; }
    void shortCacheCount(int count) { m_ShortCacheCount = count; }

private:
    std::string m_Name;
    std::int32_t m_UIID;
    std::optional<std::type_index> m_PanelClassType;
    int m_CacheCount;
    int m_ShortCacheCount = 0;
    bool m_IsSingleton;
};

// The framework's own panels, registered by value (the name is the member's name).
#define FW_ENGINE_UI_IDS(X)                                                                              \
    X(Engine, 100000) X(LogoPanel, 100001) X(FloatMessagePanel, 100002) X(TransitionPanel, 100003) \
        X(MaskPanel, 100004) X(UIParticlePanel, 100005)
enum class EngineUI : int { FW_ENGINE_UI_IDS(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(EngineUI, FW_ENGINE_UI_IDS, Plain)

class UIDataTable {
public:
    UIDataTable() = delete;

    // Adds a record unless the id is registered already (dropped silently). A name whose id is
    // kNoPanelID is refused with an error line. True when added.
    static bool AddPanelData(std::int32_t uiHashID, std::string uiName, std::optional<std::type_index> pType,
                             bool singleton, int cacheCount);
    // A record of an enumeration value: id its integer value, name its member name.
    template <class E>
        requires std::is_enum_v<E>
    static bool AddPanelData(E uiID, std::optional<std::type_index> pType, bool singleton, int cacheCount) {
        return AddPanelData(static_cast<std::int32_t>(uiID), EnumToString(uiID), pType, singleton, cacheCount);
    }
    template <class E>
        requires std::is_enum_v<E>
    static bool AddPanelDataCache(E uiID, int cacheCount) {
        return AddPanelData(uiID, std::nullopt, true, cacheCount);
    }
    // Registers a declared panel class (no class type, singleton). True when added.
    template <DeclaresPanel T>
    static bool Register() {
        const UIInfoConfig& c = T::kUIInfoConfig;
        return AddPanelData(IdOf(c.uiName), std::string(c.uiName), std::nullopt, true, c.cacheCount);
    }

    // The record of an id, or nullptr. The pointer stays valid for the process.
    static UIData* Get(std::int32_t uiID);
    template <class E>
        requires std::is_enum_v<E>
    static UIData* Get(E uiID) {
        return Get(static_cast<std::int32_t>(uiID));
    }
    // The registered name of an id; empty for kNoPanelID and unregistered ids.
    static std::string uiName(std::int32_t uiID);

    // The ui id of a panel name (its string hash).
    static std::int32_t IdOf(std::string_view uiName);

private:
    static std::unordered_map<std::int32_t, UIData>& Map();
};

// Reads a panel class's declaration: registers it (first registration wins) and returns its id.
template <DeclaresPanel T>
std::int32_t UIInfoConfigOf() {
    UIDataTable::Register<T>();
    return UIDataTable::IdOf(T::kUIInfoConfig.uiName);
}

}  // namespace fw
