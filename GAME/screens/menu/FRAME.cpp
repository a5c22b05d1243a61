/*
 * Book tiles: each FRAME is a tilted picture button whose FRAME_INFO box shows the piece count,
 * whether pieces turn and an optional percent. A listed count is turned into a min and back, so
 * the box shows the count the cut will really make. The Later form loads its preview only in
 * MakePreview but draws its tilt and random count at once; the Own form waits for SetPreview to
 * bring pixels and the cut size.
 */
#include "GAME/screens/menu/FRAME.h"

#include "GAME/data/Config.h"
#include "GAME/data/PictureList.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JFONT.h"

namespace GAME {

namespace {

float DrawnWidth(const JSPRITE* s) { return s->QuadWidth() * s->scale.x; }
float DrawnHeight(const JSPRITE* s) { return s->QuadHeight() * s->scale.y; }

} // namespace

// Sizes are measured on "9990" so each box fits four digits; without a font they stay as they
// were, and Render then draws nothing.
FRAME_INFO::FRAME_INFO(int count_, int percent_, bool rot) : percent(percent_), count(count_), rotation(rot) {
    if (!comix) return;
    boxHeight = comix->GetStringHeight("9990") + 8;
    boxWidth = comix->GetStringLenght("9990") + 25;
    if (percent >= 0) percentWidth = comix->GetStringLenght(std::to_string(percent).c_str()) + 10;
}

void FRAME_INFO::SetPercent(int p) {
    percent = p;
    if (percent >= 0 && comix) percentWidth = comix->GetStringLenght("99%%") + 10;
}

// The box sits below right of the tile's centre, at half the drawn width plus 10 and half the
// height plus 48. The turn mark is a square of box height, the count goes left of it, and a
// percent not below zero gets a box on the tile's top edge.
void FRAME_INFO::Render(const JBUTTON* tile) const {
    if (!comix || !sprInfoBack) return;
    const float fx = tile->pos.x + DrawnWidth(tile) / 2.0f + 10.0f;
    const float fy = tile->pos.y + DrawnHeight(tile) / 2.0f + 48.0f;
    sprInfoBack->SetSizePix(boxWidth, boxHeight);
    sprInfoBack->CalculateHotSpot(4);
    sprInfoBack->Render(fx, fy);
    if (JSPRITE* mark = rotation ? sprRotPzl : sprNotRotPzl) {
        mark->SetSizePix(boxHeight, boxHeight);
        mark->CalculateHotSpot(4);
        mark->Render(fx, fy);
    }
    comix->SetColor(C_FONT_MAIN_COLOR);
    comix->align = 4;
    comix->Render(int(fx) - boxHeight - 5, int(fy) - 5, "%i", count);
    if (percent >= 0) {
        const float top = tile->pos.y - DrawnHeight(tile) / 2.0f;
        sprInfoBack->SetSizePix(percentWidth, boxHeight);
        sprInfoBack->CalculateHotSpot(2);
        sprInfoBack->Render(fx, top);
        comix->align = 2;
        comix->Render(int(fx) - 5, int(top) + 5, "%i %%", percent);
    }
}

FRAME::FRAME(const char* preview, int amount, bool rot) : JBUTTON(preview) {
    CompressTexture();
    previewName = preview ? preview : "";
    Tilt();
    rotation = rot;
    resolution = ZEL::GetGame()->pixelCount;
    FitCount(amount);
    fitted = true;
}

FRAME::FRAME(const char* preview, int amount, bool rot, Later) : JBUTTON(nullptr) {
    previewName = preview ? preview : "";
    Tilt();
    rotation = rot;
    resolution = ZEL::GetGame()->pixelCount;
    // The random count is drawn now, in the order the pictures are listed.
    FitCount(amount);
    asked = amount;
}

// A count of zero or less means random: a min from 3 to 12 is drawn only when there is no info
// yet, so a later refit keeps the first random min.
void FRAME::FitCount(int amount) {
    if (amount <= 0) {
        if (!info) minPieces = ZEL::GetGame()->GetRandom().GetRandomI(3, 12, 0);
        amount = GetCountFromMin(minPieces);
    } else {
        minPieces = MinFromCount(amount, imageSize.x, imageSize.y);
        // The list's count may be one the cut cannot make: shown is the count it will make.
        amount = GetCountFromMin(minPieces);
    }
    if (info) info->count = amount;
    else info = new FRAME_INFO(amount, -1, rotation);
}

// Loads once. A Later frame fits its count here, now that the image size is known.
void FRAME::MakePreview() {
    if (HasPreview()) return;
    LoadPicture(previewName.c_str());
    CompressTexture();
    hitWidth = imageSize.x;
    hitHeight = imageSize.y;
    if (!fitted) {
        FitCount(asked);
        fitted = true;
    }
}

void FRAME::DropPreview() { Release(); }

FRAME::FRAME(const char* preview, bool rot, int m) : JBUTTON(preview) {
    CompressTexture();
    previewName = preview ? preview : "";
    Tilt();
    rotation = rot;
    resolution = ZEL::GetGame()->pixelCount;
    info = new FRAME_INFO(GetCountFromMin(m), -1, rot);
}

FRAME::FRAME(Own, float tilt, int m) : JBUTTON(nullptr) {
    angle = tilt;
    minPieces = m;
    resolution = ZEL::GetGame()->pixelCount;
    fitted = true;
    info = new FRAME_INFO(GetCountFromMin(m), -1, false);
}

void FRAME::SetPreview(int w, int h, std::vector<std::uint32_t> pixels, JST::iPOINT cut) {
    LoadPixels(w, h, std::move(pixels));
    CompressTexture();
    hitWidth = imageSize.x;
    hitHeight = imageSize.y;
    cutSize = cut;
    if (info) info->count = GetCountFromMin(minPieces);
}

FRAME::~FRAME() { delete info; }

void FRAME::Tilt() {
    angle = ZEL::GetGame()->GetRandom().GetRandomF(-C_BOOKMAXFRAMEROTATION, C_BOOKMAXFRAMEROTATION, 0);
}

// Once SetPreview has set a cut size, it stands in for the texture's size.
int FRAME::GetCountFromMin(int m) const {
    if (cutSize.x > 0 && cutSize.y > 0) return CountFromMin(m, cutSize.x, cutSize.y);
    return CountFromMin(m, GetMyTexWidth(1), GetMyTexHeight(1));
}

int FRAME::GetMinFromCount(int c) const {
    if (cutSize.x > 0 && cutSize.y > 0) return MinFromCount(c, cutSize.x, cutSize.y);
    return MinFromCount(c, GetMyTexWidth(1), GetMyTexHeight(1));
}

} // namespace GAME
