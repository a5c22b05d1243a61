#pragma once
// The scene-object base: every screen, widget, piece and effect is polled by its owner, which
// calls Update and Render once per frame in drawing order and reacts to Update's code.
namespace engine {

class SceneObject {
public:
    virtual int Update() = 0;
    virtual int Render() = 0;
    virtual ~SceneObject() = default;
};

}  // namespace engine
