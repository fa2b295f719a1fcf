/*
 * Keeps a set of pictures loaded by holding AssetLoader handle ids, and lists the sprites a node
 * tree shows. A hold's ids and names change together: HoldInBackground fills both and Release
 * empties both.
 */
#include "platform/assets/PictureHold.h"

#include "platform/assets/AssetLoader.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

#include <algorithm>

namespace turf {

void PictureHold::HoldInBackground(const std::vector<std::string>& names) {
    if (m_loader == nullptr) {
        return;
    }
    std::vector<int> handles;
    for (const PictureHandle h : m_loader->LoadInBackground(names)) {
        handles.push_back(h.id);
    }
    // The new handles are taken before the old ones go, so a picture in both sets keeps a handle
    // throughout.
    Release();
    m_handles = std::move(handles);
    m_names = names;
}

void PictureHold::Release() {
    if (m_loader != nullptr) {
        for (int id : m_handles) {
            m_loader->Release(PictureHandle{id});
        }
    }
    m_handles.clear();
    m_names.clear();
}

namespace {

void CollectShown(const Node& node, std::vector<std::string>& out) {
    if (const Picture* picture = node.Get<Picture>();
        picture != nullptr && !picture->Sprite().empty() &&
        std::find(out.begin(), out.end(), picture->Sprite()) == out.end()) {
        out.push_back(picture->Sprite());
    }
    for (const auto& child : node.Children()) {
        // An inactive child hides its whole subtree.
        if (child->ActiveSelf()) {
            CollectShown(*child, out);
        }
    }
}

} // namespace

std::vector<std::string> ShownPictures(const Node& root) {
    std::vector<std::string> out;
    CollectShown(root, out);
    return out;
}

} // namespace turf
