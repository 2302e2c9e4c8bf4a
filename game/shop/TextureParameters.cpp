/*
 * Exposes the colour to reflection under the key "color".
 */
#include "game/shop/TextureParameters.h"

#include "engine/serial/ValueTypes.h"

void TextureParameters::Reflect(engine::TypeBuilder<TextureParameters>& type) {
    type.Name("TextureParameters").Field("color", &TextureParameters::color);
}
