#pragma once
// The player's language and the texts by key: one string table per language, loaded on first use
// and kept. A table is the text asset "Localization/<language name>/strings" of the resource
// folder, a JSON array of {"key": <LanguageDefine name>, "data": <text>} records whose texts may
// hold composite-format placeholders ({0}, {1}, ...). A table that names a key twice keeps the
// first text (the later ones are logged).
//
// Lookups never fail: a key missing from a loaded table gives "no_<Key>" (the fallback table is
// used only when the language's whole table is missing, and the missing table is tried again at
// each lookup); a text whose placeholders exceed the arguments logs "i18n error key=<Key>:" and
// gives "no_<Key>" as well. The chosen language is stored by name under "save_lan" in the
// engine's preference store. Main thread only.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/runtime/all_language.h"
#include "framework/runtime/language_define.h"
#include "framework/runtime/singleton.h"
#include "framework/util/format_arg.h"

namespace engine {
class PreferenceStore;
}

namespace fw {

class I18NMgr : public TSingleton<I18NMgr> {
public:
    static constexpr std::string_view m_StringsFileName = "strings.json";
    static constexpr std::string_view m_LanSaveKey = "save_lan";

    // Where the manager reads from; each member left empty takes the engine's default.
    struct Sources {
        // The text of a resource-folder asset by path ("Localization/English/strings"), or
        // nothing when there is none. Default: the engine's resource folder.
        std::function<std::optional<std::string>(std::string_view path)> loadText;
        // Default: engine::Preferences().
        engine::PreferenceStore* prefs = nullptr;
        // The device's language code, any case ("PT"); empty when unknown. Default: the
        // platform bridge's locale language.
        std::function<std::string()> deviceLanguage;
    };

    I18NMgr();

    // Replaces the sources and starts afresh: no table loaded, English current and fallback.
    void UseSources(Sources sources);

    // Reads the stored language (else the device's, which is then stored), loads the fallback and
    // the current tables and logs "[language]=<name>".
    void Init();

    AllLanguage language() const { return m_Language; }
    // Sets the language and stores its name (without saving the store to disk).
    void language(AllLanguage lan);
    // The device language becomes the language.
    void InitGameLanguage() { language(GetAndroidLanguage()); }
    void SetFallBackLanguage(AllLanguage lan) { m_FallBackLanguage = lan; }
    // Nothing for the current language; else sets and stores it, loads its table, sends
    // OnLanguageChange on the game-wide bus and logs "change language:<name>".
    void ChangeLanguage(AllLanguage lan);

    // Loads the language's table unless loaded; a missing table logs "no <name> config!!!".
    void LoadLanguageConfig(AllLanguage lan);
    // Drops a loaded table; the next lookup loads it again.
    void ResetConfig(AllLanguage lan) { m_AllLanguageDic.erase(lan); }
    bool IsLoaded(AllLanguage lan) const { return m_AllLanguageDic.contains(lan); }

    // The key's text in the language, formatted with `args` when there are any.
    std::string GetFormatLanguageStr(AllLanguage lan, LanguageDefine key, std::span<const FormatArg> args = {});
    // The same by key name; a name that names no key gives "no_<name>" without a log line.
    std::string GetFormatLanguageStr(AllLanguage lan, std::string_view keyName, std::span<const FormatArg> args = {});
    std::string GetCurrentLanguageStr(LanguageDefine key, std::span<const FormatArg> args = {}) {
        return GetFormatLanguageStr(m_Language, key, args);
    }
    std::string GetCurrentLanguageStr(std::string_view keyName, std::span<const FormatArg> args = {}) {
        return GetFormatLanguageStr(m_Language, keyName, args);
    }
    template <class... A>
    std::string GetCurrentLanguageStr(LanguageDefine key, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        return GetFormatLanguageStr(m_Language, key, list);
    }
    // Through the singleton.
    template <class K, class... A>
    static std::string GetCurStr(K key, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        return S().GetCurrentLanguageStr(key, std::span<const FormatArg>(list));
    }
    // Nothing unless the language's table is loaded and the name names a key; else the text.
    std::optional<std::string> ForceGetFormatLanguageStr(AllLanguage lan, std::string_view keyName);

    // The device language: its code lower-cased (logged as "[language]=android:<code>") mapped
    // through GetLanguageByCode; the fallback language for an empty or unknown code.
    AllLanguage GetAndroidLanguage();
    // "en", "es", "id", "pt", ... for English to Italian; "" otherwise.
    static std::string GetLanCode(AllLanguage lan);
    // The reverse, exact and case-sensitive, also "in" for Indonesian; Unknown otherwise.
    static AllLanguage GetLanguageByCode(std::string_view code);
    // "Localization/<language name>/<file name without extension>".
    static std::string GetLocalizationResourcesFilePath(AllLanguage lan, std::string_view fileName);
    // The folder "<data folder>/Localization/<language name>" (created when asked) + "/" + fileName.
    static std::string GetLocalizationPersistFilePath(AllLanguage lan, std::string_view fileName, bool create);

private:
    using Table = std::unordered_map<LanguageDefine, std::string>;

    engine::PreferenceStore& Prefs() const;
    // The language's table, loading it when missing; null when there is none.
    const Table* TableOf(AllLanguage lan);

    Sources m_Sources;
    AllLanguage m_FallBackLanguage = AllLanguage::English;
    AllLanguage m_Language = AllLanguage::English;
    std::map<AllLanguage, Table> m_AllLanguageDic;
};

}  // namespace fw

namespace fw::CustomExtensions {

// key.GetCurrentLanguageStr(args...): the key's text in the current language.
template <class... A>
std::string GetCurrentLanguageStr(LanguageDefine key, const A&... args) {
    return I18NMgr::GetCurStr(key, args...);
}

}  // namespace fw::CustomExtensions
