#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; cleared when the object dies so that
// handles read as null afterwards.
struct Lifeline {
    Object* object = nullptr;
};
} // namespace detail

// Base of every engine object: a name, an instance id and the lifeline that `Ptr` reads.
class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: new id, new lifeline, same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    [[nodiscard]] virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] int GetInstanceID() const { return instanceId_; }

    // Destruction is deferred to the end of the frame (or after `delay` seconds of game time).
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once; hooks run before this returns.
    static void DestroyImmediate(Object* object);
    // Keeps a root object (or a component's root object) alive across single scene loads.
    static void DontDestroyOnLoad(Object* object);

    [[nodiscard]] const std::shared_ptr<detail::Lifeline>& Lifeline() const { return lifeline_; }

protected:
    // Called by the owner just before the object is freed: handles read null from here on.
    void MarkDead() { lifeline_->object = nullptr; }

private:
    std::string name_;
    int instanceId_ = 0;
    std::shared_ptr<detail::Lifeline> lifeline_;
};

} // namespace engine
