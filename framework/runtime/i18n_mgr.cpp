/*
 * Picks the display language, loads its text table and turns keys into formatted texts. Init takes
 * the language from the preferences or else from the device, then loads the fallback table and the
 * chosen one. Lookups go through TableOf, which loads a table on demand, so a language never
 * loaded before can still be asked for. All input comes through m_Sources, which UseSources fills
 * with engine defaults where the caller gives none.
 */
#include "framework/runtime/i18n_mgr.h"

#include "framework/helpers/android_native_helper.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/json_helper.h"
#include "framework/runtime/path_helper.h"
#include "framework/util/composite_format.h"
#include "framework/util/log.h"
#include "framework/util/text_case.h"

namespace fw {

namespace {

// Indexed by the numeric value of AllLanguage, so the order here must follow the enumeration.
// Entry 0 is a placeholder that both lookups below skip.
constexpr std::array<std::string_view, 17> kCodes{"",   "en", "es", "id", "pt", "fr", "vi", "ms", "tr",
                                                  "ru", "th", "pl", "uk", "de", "ro", "bg", "it"};

std::string NoKey(std::string_view name) { return std::string("no_").append(name); }

}  // namespace

I18NMgr::I18NMgr() { UseSources({}); }

void I18NMgr::UseSources(Sources sources) {
    if (!sources.loadText) {
        sources.loadText = [](std::string_view path) -> std::optional<std::string> {
            const engine::Resources resources;
            // A missing table is the caller's to report.
            if (!resources.Locate(path, engine::AssetKind::Text)) return std::nullopt;
            const auto text = resources.LoadText(path);
            if (!text) return std::nullopt;
            return text->text;
        };
    }
    // Only stored here and first called from GetAndroidLanguage, so constructing the manager does
    // not touch the native helper.
    if (!sources.deviceLanguage) {
        sources.deviceLanguage = [] { return AndroidNativeHelper::S().GetLanguageFromResources(); };
    }
    m_Sources = std::move(sources);
    // Tables read through the earlier loader are dropped, so the next lookup reads through the new
    // one. The language goes back to English until Init runs again.
    m_AllLanguageDic.clear();
    m_FallBackLanguage = AllLanguage::English;
    m_Language = AllLanguage::English;
}

engine::PreferenceStore& I18NMgr::Prefs() const {
    return m_Sources.prefs ? *m_Sources.prefs : engine::Preferences();
}

void I18NMgr::Init() {
    const std::string saved = Prefs().GetString(m_LanSaveKey);
    const std::optional<AllLanguage> stored = saved.empty() ? std::nullopt : EnumParse<AllLanguage>(saved);
    // A stored language is taken without writing it back. An empty or unparsable value falls to
    // the device language, which language() also saves, so the next Init finds it stored.
    if (stored) m_Language = *stored;
    else language(GetAndroidLanguage());
    LoadLanguageConfig(m_FallBackLanguage);
    LoadLanguageConfig(m_Language);
    Log::i("[language]=" + EnumToString(m_Language));
}

void I18NMgr::language(AllLanguage lan) {
    m_Language = lan;
    Prefs().SetString(m_LanSaveKey, EnumToString(lan));
}

// The table is loaded before the event goes out, so listeners that fetch texts in their handler
// already find the new language in place. Choosing the current language again sends no event.
void I18NMgr::ChangeLanguage(AllLanguage lan) {
    if (lan == m_Language) return;
    language(lan);
    LoadLanguageConfig(lan);
    EnumEventSystem::S().Send(EngineEventID::OnLanguageChange);
    Log::i("change language:" + EnumToString(lan));
}

void I18NMgr::LoadLanguageConfig(AllLanguage lan) {
    if (IsLoaded(lan)) return;
    const std::string name = EnumToString(lan);
    const std::optional<std::string> text = m_Sources.loadText(GetLocalizationResourcesFilePath(lan, m_StringsFileName));
    if (!text) {
        engine::log::Error("no {} config!!!", name);
        return;
    }
    const std::optional<JsonValue> doc = JsonHelper::ToObject(*text);
    // Returning before the emplace leaves the language unloaded, so a later lookup tries the load
    // again. Single bad records are skipped instead, and the rest of the table is still stored.
    if (!doc || !doc->is_array() || doc->empty()) return;
    Table table;
    table.reserve(doc->size());
    for (const JsonValue& record : *doc) {
        if (!record.is_object()) continue;
        const auto key = record.find("key");
        const auto data = record.find("data");
        if (key == record.end() || !key->is_string()) continue;
        const std::optional<LanguageDefine> parsed = EnumParse<LanguageDefine>(key->get_ref<const std::string&>());
        if (!parsed) continue;
        // A record whose "data" is missing or not a string still claims its key, with an empty
        // text.
        std::string value = data != record.end() && data->is_string() ? data->get<std::string>() : std::string();
        if (!table.emplace(*parsed, std::move(value)).second) {
            engine::log::Warning("{} table names {} twice; the first text is kept", name, key->get<std::string>());
        }
    }
    m_AllLanguageDic.emplace(lan, std::move(table));
}

// Null when the table cannot be loaded. The pointer refers into m_AllLanguageDic, so it must not
// be kept past UseSources, which clears that map.
const I18NMgr::Table* I18NMgr::TableOf(AllLanguage lan) {
    auto it = m_AllLanguageDic.find(lan);
    if (it == m_AllLanguageDic.end()) {
        LoadLanguageConfig(lan);
        it = m_AllLanguageDic.find(lan);
    }
    return it == m_AllLanguageDic.end() ? nullptr : &it->second;
}

std::string I18NMgr::GetFormatLanguageStr(AllLanguage lan, LanguageDefine key, std::span<const FormatArg> args) {
    const Table* table = TableOf(lan);
    // The fallback language stands in only for a whole missing table. A key absent from a loaded
    // table gives "no_" plus its name.
    if (!table) table = TableOf(m_FallBackLanguage);
    if (table) {
        const auto it = table->find(key);
        if (it != table->end()) {
            // Without arguments the text is returned as stored, so braces in it are not parsed. A
            // format that throws is logged and ends in the "no_" text below.
            if (args.empty()) return it->second;
            try {
                return FormatArgs(it->second, args);
            } catch (const std::exception& e) {
                Log::e("i18n error key=" + EnumToString(key) + ":" + e.what());
            }
        }
    }
    const std::string name = EnumToString(key);
    Log::e("no language key:" + name);
    return NoKey(name);
}

std::string I18NMgr::GetFormatLanguageStr(AllLanguage lan, std::string_view keyName, std::span<const FormatArg> args) {
    const std::optional<LanguageDefine> key = EnumParse<LanguageDefine>(keyName);
    if (!key) return NoKey(keyName);
    return GetFormatLanguageStr(lan, *key, args);
}

std::optional<std::string> I18NMgr::ForceGetFormatLanguageStr(AllLanguage lan, std::string_view keyName) {
    const std::optional<LanguageDefine> key = EnumParse<LanguageDefine>(keyName);
    // Answers only for a table already in memory and never starts a load. A known key without an
    // entry still gives the "no_" text, not an empty optional.
    if (!IsLoaded(lan) || !key) return std::nullopt;
    return GetFormatLanguageStr(lan, *key);
}

AllLanguage I18NMgr::GetAndroidLanguage() {
    // Lower case because kCodes is compared exactly: "EN" becomes "en" and matches entry 1, while
    // "en-us" matches nothing and gives the fallback language.
    const std::string code = ToLowerText(m_Sources.deviceLanguage());
    Log::i("[language]=android:" + code);
    const AllLanguage lan = code.empty() ? AllLanguage::Unknown : GetLanguageByCode(code);
    return lan == AllLanguage::Unknown ? m_FallBackLanguage : lan;
}

std::string I18NMgr::GetLanCode(AllLanguage lan) {
    const auto index = static_cast<std::size_t>(lan);
    // A negative value turns into a huge index in the cast and fails the range test, giving an
    // empty code.
    return index >= 1 && index < kCodes.size() ? std::string(kCodes[index]) : std::string();
}

AllLanguage I18NMgr::GetLanguageByCode(std::string_view code) {
    // "in" is the older code for Indonesian, which Android may still report; the table holds only
    // "id".
    if (code == "in") return AllLanguage::Indonesian;
    for (std::size_t i = 1; i < kCodes.size(); ++i) {
        if (kCodes[i] == code) return static_cast<AllLanguage>(i);
    }
    return AllLanguage::Unknown;
}

std::string I18NMgr::GetLocalizationResourcesFilePath(AllLanguage lan, std::string_view fileName) {
    // Resource paths carry no extension: "a.b.json" gives "a.b". Without a dot rfind returns npos
    // and the whole name is kept.
    const std::string_view stem = fileName.substr(0, fileName.rfind('.'));
    return "Localization/" + EnumToString(lan) + "/" + std::string(stem);
}

std::string I18NMgr::GetLocalizationPersistFilePath(AllLanguage lan, std::string_view fileName, bool create) {
    const std::string folder = PathHelper::persistentDataPath() + "/Localization/" + EnumToString(lan);
    if (create) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // A failure is only logged; the path is returned either way, so the caller's own file
        // access shows whether the folder is there.
        if (error) engine::log::Error("cannot create {}: {}", folder, error.message());
    }
    return folder + "/" + std::string(fileName);
}

}  // namespace fw
