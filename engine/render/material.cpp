/*
 * Keeps parameters in a separate map for each type, so one name can hold a float, a colour and a
 * vector at once. Getters return the caller's fallback for an unset name without storing it.
 */
#include "engine/render/material.h"

namespace engine {

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = m_Floats.find(name);
    return it == m_Floats.end() ? fallback : it->second;
}
void Material::SetFloat(const std::string& name, float v) {
    m_Floats[name] = v;
    // Counts as a change even when v equals the stored value, so setting it every frame on a drawn
    // material redraws every frame.
    Touch();
}
Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = m_Colors.find(name);
    return it == m_Colors.end() ? fallback : it->second;
}
void Material::SetColor(const std::string& name, Color c) {
    m_Colors[name] = c;
    Touch();
}
Vector4 Material::GetVector(const std::string& name, Vector4 fallback) const {
    auto it = m_Vectors.find(name);
    return it == m_Vectors.end() ? fallback : it->second;
}
void Material::SetVector(const std::string& name, Vector4 v) {
    m_Vectors[name] = v;
    Touch();
}
bool Material::HasProperty(const std::string& name) const {
    return m_Floats.count(name) || m_Colors.count(name) || m_Vectors.count(name);
}

}  // namespace engine
