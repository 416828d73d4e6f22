#pragma once
// Material: a named shader with named float, colour and vector parameters and a main texture.
// Shaders are C++ routines registered by name with the renderer ("Default", "UI/Grey", ...).

#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
public:
    explicit Material(std::string shader = "Default") : m_Shader(std::move(shader)) {}
    const std::string& Shader() const { return m_Shader; }
    void SetShader(std::string shader) { m_Shader = std::move(shader); Touch(); }

    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetFloat(const std::string& name, float v);
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    void SetColor(const std::string& name, Color c);
    Vector4 GetVector(const std::string& name, Vector4 fallback = {}) const;
    void SetVector(const std::string& name, Vector4 v);
    bool HasProperty(const std::string& name) const;

    const TexturePtr& MainTexture() const { return m_MainTexture; }
    void SetMainTexture(TexturePtr t) { m_MainTexture = std::move(t); Touch(); }
    // Increases on every change, so renderers know to redraw.
    std::uint64_t Version() const { return m_Version; }

private:
    void Touch() { ++m_Version; }
    std::string m_Shader;
    std::map<std::string, float, std::less<>> m_Floats;
    std::map<std::string, Color, std::less<>> m_Colors;
    std::map<std::string, Vector4, std::less<>> m_Vectors;
    TexturePtr m_MainTexture;
    std::uint64_t m_Version = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
