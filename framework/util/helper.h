#pragma once
// General helpers: splitting and parsing texts, colours from texts, paths, angles, the scene tree
// and argument arrays. Texts are split on the first character of the splitter, empty parts kept;
// numbers are read in the invariant culture (number_parse.h) and a part that does not parse gives
// 0 (false for booleans). Scene operations are main thread only.

#include <any>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "framework/util/format_arg.h"

namespace fw {

class Helper {
public:
    Helper() = delete;

    // Universal time in whole seconds since 1 January of year 1.
    static std::int64_t GetCurrentTimeSecond();
    // "a=1&b=2" to {a: 1, b: 2}: parts of exactly two pieces count. Outside input, so a repeated
    // key keeps its first value and logs an error instead of failing.
    static std::map<std::string, std::string> GetUrlParmDict(std::string_view parmStr);

    // Empty for an empty value or splitter.
    static std::vector<std::string> String2ListString(std::string_view value, std::string_view splitter);
    static std::vector<int> String2ListInt(std::string_view value, std::string_view splitter);
    static std::vector<float> String2ListFloat(std::string_view value, std::string_view splitter);
    static std::vector<bool> String2ListBool(std::string_view value, std::string_view splitter);
    static std::vector<std::string> String2ObjectArray(std::string_view value, std::string_view splitter);
    // No empty-input shortcut: "" gives one element 0.
    static std::vector<int> String2IntArray(std::string_view data, std::string_view split);
    static int String2Int(std::string_view value);
    static std::int64_t String2Int64(std::string_view value);
    static float String2Float(std::string_view value);
    static double String2Double(std::string_view value);
    // True for an integer above 0, else "True"/"False" in any case, else false.
    static bool String2Bool(std::string_view value);
    static std::string StringClone(std::string_view value) { return std::string(value); }
    // Components in order, missing ones 0; empty gives zero.
    static engine::Vector2 String2Vector2(std::string_view pos, std::string_view split = ",");
    static engine::Vector3 String2Vector3(std::string_view pos, std::string_view split = ",");
    // Integers 0-255 for red, green, blue, alpha; missing green and blue 0, missing alpha 1; empty
    // gives white.
    static engine::Color String2Color(std::string_view value, std::string_view split);
    // Two-character hexadecimal pieces from the left (an odd last character alone), each / 255;
    // empty gives white; a piece that is not hexadecimal (a "#" included) logs an error and gives
    // white.
    static engine::Color String2ColorHex(std::string_view value);
    static std::string ListInt2String(std::span<const int> list, char split);
    // The composite format filled with the arguments; on a bad format the error goes to the
    // engine log and the format text itself is returned.
    static std::string SafeFormat(std::string_view format, std::span<const FormatArg> args);
    // The arguments taken from paramList split on ";".
    static std::string SafeFormat(std::string_view format, std::string_view paramList);
    static bool StringStartWith(std::string_view str, std::string_view value) { return str.starts_with(value); }
    // 10000 gives "10K"; below the plain number; above "{count / 1000}K".
    static std::string FormatAmount(int count);
    // False for "", "-1", "null", "Null" and "NULL".
    static bool IsConfigStringValid(std::string_view value);

    static float Distance(engine::Vector3 pos1, engine::Vector3 pos2);
    // On x and z.
    static float Distance2D(engine::Vector3 pos1, engine::Vector3 pos2);
    static bool IsDistanceLonger(engine::Vector3 pos1, engine::Vector3 pos2, float distance);

    // All bytes of the file; nothing (error logged) when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> LoadDataFromFile(const std::filesystem::path& path);
    // "a/b/name.ext" gives "name"; "" when there is no ".".
    static std::string GetFileNameFromPath(std::string_view url);
    // The part before the last separator ("\\" read as "/"); "" when there is none.
    static std::string GetDirFromPath(std::string_view url);
    // Drops the last `floor` components ("a/b/c/d", 2 gives "a/b"); "" once no "/" is left.
    static std::string BackDir(std::string_view dir, int floor);

    static void SetLocalPosition(engine::Transform& tran, float x, float y, float z);
    static void SetLocalPosition(engine::Transform& tran, engine::Vector3 position);
    // Nothing for a missing object; else re-parents keeping the world position, then resets the
    // local transform.
    static void SetParent(engine::SceneObject* go, engine::SceneObject* parent);
    static void SetParent(engine::Transform* objTrans, engine::Transform* parent, bool resetPosition);
    static void ResetTransform(engine::Transform& objTrans);
    // Destroys every child (end of frame), from the last to the first.
    static void DestroyChildren(engine::Transform& parent);
    // True when parent is a proper ancestor of child.
    static bool IsMyChild(const engine::Transform* parent, const engine::Transform* child);
    // Depth first in child order, a match before its own children; inactive ones included.
    static engine::Transform* FindChildRecursively(engine::Transform& parent, std::string_view name);
    // Every transform of the subtree (parent included, inactive ones too) with that name.
    static std::vector<engine::Transform*> FindChildrenRecursively(engine::Transform& parent, std::string_view name);
    template <class T>
    static std::vector<T*> FindChildrenRecursively(engine::Transform& parent, std::string_view name) {
        std::vector<T*> found;
        for (engine::Transform* t : FindChildrenRecursively(parent, name)) {
            if (T* c = t->Owner().GetComponent<T>()) found.push_back(c);
        }
        return found;
    }
    template <class T>
    static T& AddComponent(engine::SceneObject& go) {
        if (T* existing = go.GetComponent<T>()) return *existing;
        return go.AddComponent<T>();
    }
    // Component T of the descendant at the relative path; null when anything is missing.
    template <class T>
    static T* FindChildComponent(engine::Transform* parent, std::string_view childName) {
        if (!parent || childName.empty()) return nullptr;
        engine::SceneObject* child = parent->Owner().Find(childName);
        return child ? child->GetComponent<T>() : nullptr;
    }
    template <class T>
    static std::vector<T> MergerArray(std::span<const T> first, std::span<const T> second) {
        std::vector<T> merged(first.begin(), first.end());
        merged.insert(merged.end(), second.begin(), second.end());
        return merged;
    }
    // go and its subtree take the template's layer.
    static void PassLayer(const engine::SceneObject& layerTemplate, engine::SceneObject& go);
    // parent and every descendant, inactive ones too.
    static void SetLayerRecursively(engine::SceneObject& parent, int layer);
    // Only when the layers differ and parent is on originalLayer: the objects on originalLayer
    // move to newLayer.
    static void SwitchLayerRecursively(engine::SceneObject& parent, int newLayer, int originalLayer);

    static engine::Vector3 IgnoreHeight(engine::Vector3 point) { return {point.x, 0, point.z}; }
    // Each component reduced to [-180, 180).
    static engine::Vector3 EulerFit(engine::Vector3 euler);
    static float AngleFit(float angle);
    // [0, 360).
    static float AngleFit2(float angle);
    // The target angles reached by the shortest turn.
    static engine::Vector3 GetSmoothEulerDest(engine::Vector3 begin, engine::Vector3 dest);
    static float Angle2Radian(float angle) { return angle * 3.1415927f / 180.0f; }
    static float Radian2Angle(float radian) { return radian * 180.0f / 3.1415927f; }

    // The elements from start to the end; empty when start is outside the array.
    static std::vector<std::string> NewStringList(std::span<const std::string> args, int start);
    static std::vector<std::any> NewArgList(std::span<const std::any> args, int start);
    // An int element as it is, a text parsed as int, else 0.
    static int QueryIntArgs(std::span<const std::any> args, int index);
    static bool QueryBoolArgs(std::span<const std::any> args, int index);
    static float QueryFloatArgs(std::span<const std::any> args, int index);

    // "Do ( a, b )" gives "Do" (the characters before the first "(" or ")", spaces left out).
    static std::string GetFuncName(std::string_view func);
    // The text between the first "(" and the next ")", split on "," and trimmed of spaces.
    static std::vector<std::string> GetFuncParams(std::string_view func);
    // 1 per UTF-16 unit up to 127, 2 for each above.
    static int GetCharacterCount(std::string_view str);
    // "Panel_#3.asset" gives "Panel.asset"; "" without "_#".
    static std::string GetClassName(std::string_view name);
};

}  // namespace fw
