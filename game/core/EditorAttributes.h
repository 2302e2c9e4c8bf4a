#pragma once

#include <string>
#include <utility>

// Markers that editor drawers read on fields and methods; they do nothing while the game
// runs.

// A string field holding a scene name.
struct SceneAttribute {};

// A string field chosen from the named list of SelectiveStringTagsContainer.
struct SelectiveStringAttribute {
    explicit SelectiveStringAttribute(std::string validTagsContainerName)
        : ValidTagsContainerName(std::move(validTagsContainerName)) {}
    std::string ValidTagsContainerName;
};

// A separator line, with an optional title, before a field.
struct SeparatorAttribute {
    SeparatorAttribute() = default;
    explicit SeparatorAttribute(std::string title) : title(std::move(title)) {}
    std::string title;
};

// A field shown read-only.
struct ShowOnlyAttribute {};

// A skill-status field.
struct SkillStatusAttribute {};

// A field holding a unique identifier.
struct UniqueIdentifierAttribute {};

// A button that calls the named method.
struct InspectorButtonAttribute {
    static constexpr float kDefaultButtonWidth = 150.0f;

    explicit InspectorButtonAttribute(std::string methodName) : MethodName(std::move(methodName)) {}

    [[nodiscard]] float ButtonWidth() const { return buttonWidth; }
    void SetButtonWidth(float width) { buttonWidth = width; }

    std::string MethodName;

private:
    float buttonWidth = kDefaultButtonWidth;
};
