// A tree of items (the folder browser's): a plain window over a tree widget, which its dialog fills.
#include <QtWidgets/QTreeWidget>

#include "platform/ui/ControlKinds.h"

namespace ui {
namespace {

std::unique_ptr<CWnd> CreateTree(ControlSite& site) {
    auto* tree = new QTreeWidget(site.window);
    tree->setHeaderHidden(true);
    auto wrapper = std::make_unique<CWnd>();
    site.Place(tree, *wrapper);
    return wrapper;
}

const bool kTreeRegistered = RegisterControlKind(ControlKind::Tree, {CreateTree, true});
}  // namespace
}  // namespace ui
