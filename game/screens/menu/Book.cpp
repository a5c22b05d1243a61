/*
 * Builds, lays out and runs the menu's book. The constructor reads the two pages from the book
 * pack and the tabs from the menu pack, then Reset places everything from the tuning table's page
 * fractions. Update polls the tabs and keeps the last one pressed in lastTab. Render draws the
 * pages and then the tabs, and DrawTabTitles writes the titles over the tabs. The saves tab is
 * updated and drawn only while Saves(true) is set.
 */
#include "game/screens/menu/Book.h"

#include "game/data/Config.h"
#include "game/data/PictureList.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/ScreenController.h"
#include "game/screens/widgets/NineSlicePanel.h"
#include "game/screens/SharedAssets.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/BitmapFont.h"

#include <algorithm>
#include <string>

namespace jigsaw {

Book::Book(const SharedAssets& shared) : assets(shared), tabFont(shared.fonts.text.get()) {
    {
        // The reader lives only for this block: both pages come from the book pack, and the reader
        // goes out of scope before the menu pack is opened for the tabs.
        engine::PackReader pack(Resources().bookPack, kBookPackPassword);
        // The book picture is a 5 x 3 grid; the pages share its middle column, the spine.
        leftPage = new NineSlicePanel(
            pack, Resources().bookSlices[0][0], Resources().bookSlices[0][1], Resources().bookSlices[0][2],
            Resources().bookSlices[1][0], Resources().bookSlices[1][1], Resources().bookSlices[1][2],
            Resources().bookSlices[2][0], Resources().bookSlices[2][1], Resources().bookSlices[2][2]);
        rightPage = new NineSlicePanel(
            pack, Resources().bookSlices[0][2], Resources().bookSlices[0][3], Resources().bookSlices[0][4],
            Resources().bookSlices[1][2], Resources().bookSlices[1][3], Resources().bookSlices[1][4],
            Resources().bookSlices[2][2], Resources().bookSlices[2][3], Resources().bookSlices[2][4]);
    }
    const engine::Application* g = engine::CurrentApplication();
    // The screen size is twice the application's middle point; the size and centre given to the
    // pages here are replaced when Reset lays the book out below.
    const int W = 2 * g->middle.x, H = 2 * g->middle.y;
    for (NineSlicePanel* page : {leftPage, rightPage}) {
        page->SetSizePix(static_cast<int>(0.35 * W), static_cast<int>(0.7 * H));
        page->SetPos(W / 2, H / 2);
    }
    // The spine is drawn once, by the right page.
    leftPage->DisableSprite(13);
    leftPage->DisableSprite(23);
    leftPage->DisableSprite(33);
    {
        engine::PackReader pack(Resources().menuPack, kMenuPackPassword);
        engine::Diag("categories: " + std::to_string(categoryCount));
        // Category tabs pass their number, 1 to categoryCount, to the callback; the own-pictures
        // and saves tabs follow, in the order that OwnTab, SavesTab and CategoryTabs count on.
        for (int n = 1; n <= categoryCount; ++n)
            tabs.push_back(new engine::ActionButton(pack, Resources().galleryTab, OnCategoryTab, n));
        tabs.push_back(new engine::ActionButton(pack, Resources().galleryTab, OnCategoryTab, kOwnTab));
        tabs.push_back(new engine::ActionButton(pack, Resources().galleryTab, OnCategoryTab, kSavesTab));
        for (engine::ActionButton* t : tabs) t->SetOver(assets.sounds.buttonHover.get());
    }
    Reset(W, H);
    // The saves tab starts hidden: Update and Render skip it until Saves(true).
    saves = false;
    engine::Diag("book made");
}

Book::~Book() {
    for (engine::ActionButton* t : tabs) delete t;
    delete leftPage;
    delete rightPage;
}

void Book::Reset(int W, int H) {
    engine::Diag("laying out the book");
    upperLeft =
        engine::Point(static_cast<int>(Tuning().book.pageLeft * W), static_cast<int>(Tuning().book.pageTop * H));
    lowerRight =
        engine::Point(static_cast<int>(Tuning().book.pageRight * W), static_cast<int>(Tuning().book.pageBottom * H));
    // The spine's width is the width of the left page's bottom-left piece, or zero when that piece
    // is missing.
    spine = leftPage->bottomLeft ? leftPage->bottomLeft->PictureWidth() : 0;
    // Even sizes: an odd centre piece leaves a one-pixel seam between the pieces of a page.
    const int pageW = (W / 2 - upperLeft.x + spine / 2) & ~1, pageH = (lowerRight.y - upperLeft.y) & ~1;
    // Each page centre sits a quarter of the page span from the middle, pulled inwards by a
    // quarter of the spine. For example, with upperLeft.x 300, lowerRight.x 1620 and spine 40 on a
    // 1920-wide screen, q is 330 and s is 10. The centres land at 640 and 1279, and pageW is (960
    // - 300 + 20) & ~1 = 680.
    const int q = (lowerRight.x - upperLeft.x) / 4, s = spine / 4;
    leftPage->SetSizePix(pageW, pageH);
    leftPage->SetPos(W / 2 - q + s, H / 2);
    rightPage->SetSizePix(pageW, pageH);
    rightPage->SetPos(W / 2 + q - s - 1, H / 2);
    if (!tabs.empty()) {
        // The tabs share the page height evenly but are never more than 1.2 tab heights apart: a
        // 700-pixel page with 8 tabs gives 87, cut to 72 for 60-pixel tabs.
        int d = (lowerRight.y - upperLeft.y) / static_cast<int>(tabs.size());
        d = std::min(d, static_cast<int>(1.2f * tabs.front()->GetHeight()));
        for (size_t i = 0; i < tabs.size(); ++i) {
            engine::ActionButton* t = tabs[i];
            t->SetPos(Tuning().book.offsetFromPage + upperLeft.x - t->PictureWidth() / 8 + 47,
                      static_cast<int>(static_cast<float>(i) * d + upperLeft.y + 100));
        }
        // The saves tab comes right after the own pictures' tab, with the others whatever the
        // page's height; without that tab it keeps to the bottom of the page.
        const int ownY = OwnTab() ? static_cast<int>(OwnTab()->pos.y) + d : 0;
        SavesTab()->SetPos(static_cast<int>(SavesTab()->pos.x), OwnTab() ? ownY : lowerRight.y - 100);
    }
    engine::Diag("book laid out");
}

// Only the first category tab that reports a press is recorded, as i + 1; the own and saves tabs
// are checked after it and overwrite lastTab when pressed.
int Book::Update() {
    for (int i = 0; i < CategoryTabs(); ++i) {
        if (tabs[static_cast<size_t>(i)]->Update()) {
            lastTab = static_cast<unsigned char>(i + 1);
            break;
        }
    }
    if (OwnTab() && OwnTab()->Update()) lastTab = kOwnTab;
    if (saves && SavesTab() && SavesTab()->Update()) lastTab = 6;
    return 1;
}

void Book::Render() {
    leftPage->Render();
    rightPage->Render();
    for (int i = 0; i < CategoryTabs(); ++i) tabs[static_cast<size_t>(i)]->Render();
    if (OwnTab()) OwnTab()->Render();
    if (saves && SavesTab()) SavesTab()->Render();
}

void Book::DrawTabTitles() {
    // Without a text font no titles are drawn. The font's spacing is restored at the end, but its
    // colour stays at the main text colour.
    if (!tabFont) return;
    savedSpacing = tabFont->spacing;
    tabFont->SetColor(Tuning().mainTextColor);
    // The font's alignment holds for one draw only.
    for (int i = 0; i < CategoryTabs(); ++i) {
        const engine::ActionButton* t = tabs[static_cast<size_t>(i)];
        // A category the strings table has no title for shows its number.
        const std::string title = i < static_cast<int>(Texts().categoryTitles.size())
                                      ? Texts().categoryTitles[static_cast<size_t>(i)]
                                      : std::to_string(i + 1);
        tabFont->align = engine::Anchor::Centre;
        tabFont->Draw(static_cast<int>(t->pos.x), static_cast<int>(t->pos.y) - 5, title.c_str());
    }
    tabFont->align = engine::Anchor::Centre;
    if (OwnTab() && Texts().ownPicturesTab)
        tabFont->Draw(static_cast<int>(OwnTab()->pos.x), static_cast<int>(OwnTab()->pos.y) - 5, Texts().ownPicturesTab);
    tabFont->align = engine::Anchor::Centre;
    if (saves && SavesTab() && Texts().savesTab)
        tabFont->Draw(static_cast<int>(SavesTab()->pos.x), static_cast<int>(SavesTab()->pos.y) - 5, Texts().savesTab);
    tabFont->spacing = savedSpacing;
}

// Every tab is made active, then the tab matching n is deactivated; a number that matches no tab
// leaves all of them active.
void Book::SelectTab(int n) {
    for (engine::ActionButton* t : tabs) t->Activate(true);
    if (n >= 1 && n <= CategoryTabs()) tabs[static_cast<size_t>(n - 1)]->Activate(false);
    if (n == kSavesTab && SavesTab()) SavesTab()->Activate(false);
    if (n == kOwnTab && OwnTab()) OwnTab()->Activate(false);
}

}  // namespace jigsaw
