#pragma once
// UISelectMapEditor: the menu's list of custom maps. Each stored map has a row with its
// picture, name and best score and play, edit and remove buttons; the row above them starts a
// new map. The list is rebuilt each time it is shown.
#include "game/core/MonoSingleton.h"

#include <string>
#include <vector>

namespace td {

class Image;
struct MapEditor;

class UISelectMapEditor : public MonoSingleton<UISelectMapEditor> {
public:
    /// List units each stored map's row takes.
    static constexpr float kRowPitch = 320.0f;
    /// Seconds each further row arrives after the one above.
    static constexpr float kRowStagger = 0.08f;

    Ref<GameObject> Content;           ///< the rows' area; its first two children are the template and the new-map row
    Ref<GameObject> ItemTemplate;      ///< the map row template (hidden)
    Ref<GameObject> ItemCreateNewMap;  ///< the new-map row: its "avatarImg" and "CreateBtn" start a new map

    void OnEnable() override;

    /// Starts a new map: the editor state, the name-entry panel, a fresh sky.
    void CreateNewMap();
    /// Asks whether map `stt` goes; on yes removes it.
    void RemoveBtn(int stt, const std::string& name);
    /// Removes map `stt` from the save (saved at once) and takes its row away.
    void RemoveMap(int stt);
    /// The rows of the stored maps, in list order.
    const std::vector<Ref<GameObject>>& rows() const { return rows_; }

    /// "None" for a map without a name.
    static std::string ListedName(const std::string& nameMap);

private:
    void Wire();
    void Rebuild();
    GameObject* CreateRow(const MapEditor& map, size_t index);
    void Layout(bool animate);

    std::vector<Ref<GameObject>> rows_;
    std::vector<int> rowStt_;
    bool wired_ = false;
};

/// Shows the custom map's picture in `image`: its picture file, else its built-in picture, else
/// a sketch of its objects.
void ShowMapPicture(const MapEditor& map, Image& image);

} // namespace td
