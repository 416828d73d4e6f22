#pragma once
// ResFactory: turns a resource name into a new resource object of the right kind. Names the
// asset-bundle table knows become bundle, asset or scene resources; other names are matched by
// prefix against the creators, the last registered first. The built-in creators and the pool
// caps are set up on first use.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/resources/abstract_res.h"

namespace fw {

using ResCreator = std::function<ResPtr(const std::string& name)>;

class IResCreatorWrap {
public:
    virtual ~IResCreatorWrap() = default;
    virtual bool CheckResType(std::string_view name) const = 0;
    virtual ResPtr CreateRes(const std::string& name) const = 0;
};

// Makes the names that begin with its key.
class ResCreatorWrap final : public IResCreatorWrap {
public:
    ResCreatorWrap(std::string key, ResCreator creator) : m_Key(std::move(key)), m_Creator(std::move(creator)) {}
    bool CheckResType(std::string_view name) const override { return name.starts_with(m_Key); }
    ResPtr CreateRes(const std::string& name) const override { return m_Creator(name); }

private:
    std::string m_Key;
    ResCreator m_Creator;
};

class ResFactory {
public:
    ResFactory() = delete;

    // A new resource (state kWaiting, count 0), or nullptr: a table entry of an unknown type
    // (no log), or no matching creator ("Not Find ResCreate For Res:" + name).
    static ResPtr Create(const std::string& name);
    // Appends a prefix creator; an empty key or a missing creator logs "Register InValid Creator."
    static void RegisterResCreate(std::string key, ResCreator creator);
    // Appends any creator wrap; a missing one logs "Register InValid Wrap."
    static void RegisterResCreateWarp(std::shared_ptr<IResCreatorWrap> wrap);

private:
    static std::vector<std::shared_ptr<IResCreatorWrap>>& Creators();
};

}  // namespace fw
