#pragma once
// Fixed course pieces with a behaviour, placed by the course files as templates: the glass pane
// ("Pieces/Glass") and the treasure chest ("Pieces/Chest").
namespace td {

inline constexpr const char* kGlassPiece = "Pieces/Glass";
inline constexpr const char* kChestPiece = "Pieces/Chest";

/// Registers the course pieces' templates.
void RegisterCoursePieces();

} // namespace td
