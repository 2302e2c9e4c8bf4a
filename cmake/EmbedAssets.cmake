# Writes OUTPUT: a C++ file that registers every file under ASSET_DIR with engine::Resources,
# keyed by its path relative to ASSET_DIR without extension. Run as a build step.
file(GLOB_RECURSE assets RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*)
list(SORT assets)
set(body "")
set(table "")
set(index 0)
foreach(asset ${assets})
    if(asset MATCHES "(^|/)README")
        continue()
    endif()
    file(READ ${ASSET_DIR}/${asset} hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "\\.[^./]*$" "" key "${asset}")
    string(APPEND body "const unsigned char asset${index}[] = {${bytes}0};\n")
    string(APPEND table "    {\"${key}\", asset${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from content/assets by cmake/EmbedAssets.cmake; do not edit.
#include \"content/EmbeddedAssets.h\"

#include \"engine/core/Resources.h\"

#include <cstddef>
#include <string>

namespace {
${body}
struct Entry {
    const char* path;
    const unsigned char* data;
    std::size_t size;
};
const Entry entries[] = {
${table}    {nullptr, nullptr, 0},
};
} // namespace

namespace content {
void RegisterEmbeddedAssets() {
    for (const Entry* e = entries; e->path != nullptr; ++e) {
        engine::Resources::AddText(e->path, std::string(reinterpret_cast<const char*>(e->data), e->size));
    }
}
} // namespace content
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
