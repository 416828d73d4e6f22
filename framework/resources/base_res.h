#pragma once
// BaseRes: the release shared by the asset, scene and resource-folder kinds. Assets are shared
// objects: unloading one drops this resource's hold on it; holders that kept it (a copy of a
// template, a sprite) keep it alive.

#include <string>

#include "framework/resources/abstract_res.h"

namespace fw {

class BaseRes : public AbstractRes {
public:
protected:
    void OnReleaseRes() override { asset(nullptr); }
};

}  // namespace fw
