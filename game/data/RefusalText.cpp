/*
 * Maps each picture-import refusal to its text in the loaded language table, read through Texts()
 * on every call. None, and any value the switch does not name, fall through to the damaged-picture
 * text.
 */
#include "game/data/RefusalText.h"

#include "game/data/Config.h"

namespace jigsaw {

const char* RefusalText(engine::PictureImport::Refusal refusal) {
    using R = engine::PictureImport::Refusal;
    switch (refusal) {
        case R::Missing: return Texts().ownPictureMissing;
        case R::NotAFile: return Texts().ownPictureNotAFile;
        case R::Unreadable: return Texts().ownPictureUnreadable;
        case R::FileTooLarge: return Texts().ownPictureFileTooLarge;
        case R::NotAPicture: return Texts().ownPictureNotAPicture;
        case R::Damaged: return Texts().ownPictureDamaged;
        case R::TooManyPixels: return Texts().ownPictureTooManyPixels;
        case R::TooSmall: return Texts().ownPictureTooSmall;
        case R::None: break;
    }
    return Texts().ownPictureDamaged;
}

}  // namespace jigsaw
