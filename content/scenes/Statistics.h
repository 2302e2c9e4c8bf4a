#pragma once

// The statistics content: the pie colours of the transformer kinds.
namespace content::scenes {

inline constexpr const char* TransformerStatColorAsset = "Data/TransformerStatColor";

// The colour asset; loading it stores the "<kind>r", "<kind>g" and "<kind>b" floats.
void RegisterStatisticsAssets();

} // namespace content::scenes
