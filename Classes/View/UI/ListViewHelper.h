#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/ui/ScrollView.h"

// What a list item may carry (as its user object) to be told whether it lies
// near the visible window.
class ListItemWindowObject : public engine::Ref {
public:
    virtual void showItem() = 0;
    virtual void hideItem() = 0;
};

// Every 0.1 s tells the items of the registered lists whether they are near the window.
class ListViewHelper : public engine::Ref {
public:
    GAME_SINGLETON_INIT(ListViewHelper);
    ~ListViewHelper() override;
    bool init() { return true; }

    void addListView(engine::ui::ListView* listView);
    void update(float dt);
    void listViewUpdate(engine::ui::ListView* listView);
    size_t getListViewCount() const { return _listViews.size(); }

private:
    ListViewHelper() = default;
    engine::Vector<engine::ui::ListView*> _listViews;
};
