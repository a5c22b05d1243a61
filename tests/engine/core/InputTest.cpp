/*
 * Drives engine::Input through event calls and Update ticks and checks the per-key and per-button
 * counters they keep. A counter reads 1 on a press, grows by one per Update while held, reads -1
 * on a release and falls to 0 on the next Update. The same object also handles the Shift latch,
 * typed text and the Event flag it raises, mouse position and offset, frame and radius hit tests,
 * and a double click. Each Input starts fresh, so no state carries between tests; DiagCapture
 * collects the diagnostic output, and the Shift test searches it.
 */
#include "engine/core/Input.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
namespace key = engine::key;

TEST(Input, ButtonCounterLifecycle) {
    testsupport::DiagCapture quiet;
    Input in;
    in.OnLeftButton(true);
    EXPECT_EQ(in.LeftButton(), 1);
    in.Update();
    EXPECT_EQ(in.LeftButton(), 2);
    in.Update();
    EXPECT_EQ(in.LeftButton(), 3);
    in.OnLeftButton(false);
    // A release shows -1 at once, even in the middle of a hold, before any Update.
    EXPECT_EQ(in.LeftButton(), -1);
    in.Update();
    EXPECT_EQ(in.LeftButton(), 0);

    // An up without a down leaves the counter alone.
    in.OnRightButton(false);
    EXPECT_EQ(in.RightButton(), 0);

    // Held for long, a button cycles between 3 and 128.
    in.OnMiddleButton(true);
    // 400 updates run far past 128, so the loop crosses at least one wrap; the counter must never
    // drop to 0 or 1 while the button is held.
    for (int i = 0; i < 400; ++i) {
        in.Update();
        ASSERT_GE(in.MiddleButton(), 2);
        ASSERT_LE(in.MiddleButton(), 128);
    }
    // DropMouse takes a held button straight to 0, without the -1 step a release gives.
    in.DropMouse();
    EXPECT_EQ(in.MiddleButton(), 0);
}

TEST(Input, PressAndReleaseInOneIterationShowOnlyTheRelease) {
    testsupport::DiagCapture quiet;
    Input in;
    in.EventKeyDown('A');
    in.EventKeyUp('A');
    // With no Update between the down and the up, the press is never seen as 1; only the release
    // shows.
    EXPECT_EQ(in.Key('A'), -1);
    in.OnLeftButton(true);
    in.OnLeftButton(false);
    EXPECT_EQ(in.LeftButton(), -1);
    in.Update();
    EXPECT_EQ(in.Key('A'), 0);
    EXPECT_EQ(in.LeftButton(), 0);
}

TEST(Input, HeldKeyRestartsAtTwo) {
    testsupport::DiagCapture quiet;
    Input in;
    in.EventKeyDown('Q');
    for (int i = 0; i < 300; ++i) {
        in.Update();
        ASSERT_GE(in.Key('Q'), 2);
    }
}

TEST(Input, ShiftLatch) {
    testsupport::DiagCapture diag;
    Input in;
    in.EventKeyDown(key::SHIFT);
    EXPECT_EQ(in.Key(key::SHIFT), 1);
    EXPECT_EQ(in.Key(key::SHIFT_LATCH), 1);
    // Shift only sets its own counter and the latch; GetLastKey stays 0.
    EXPECT_EQ(in.GetLastKey(), 0) << "Shift does nothing else";
    in.Update();
    EXPECT_EQ(in.Key(key::SHIFT), 2);
    EXPECT_EQ(in.Key(key::SHIFT_LATCH), 1) << "the latch does not age";
    // A repeated down while the key is held advances the counter from 2 to 3 instead of restarting
    // it at 1.
    in.EventKeyDown(key::SHIFT);  // auto-repeat
    EXPECT_EQ(in.Key(key::SHIFT), 3);
    in.EventKeyUp(key::SHIFT);
    EXPECT_EQ(in.Key(key::SHIFT), -1);
    EXPECT_EQ(in.Key(key::SHIFT_LATCH), 0);
    EXPECT_TRUE(diag.Contains("shift unlock"));
}

TEST(Input, TypedTextFollowsTheShiftLatchForLettersOnly) {
    struct Case {
        std::u16string layout;
        char16_t unshifted;
        bool latch;
        std::u16string want;
    };
    const Case cases[] = {
        {u"A", u'a', true, u"A"},                              // Shift + A
        {u"a", u'a', false, u"a"}, {u"A", u'a', false, u"a"},  // Caps Lock alone does not shift: the slot is the latch
        {u"!", u'1', true, u"1"},                              // Shift + 1 stays a digit
        {u"1", u'1', false, u"1"}, {u"Ж", u'\0', true, u"Ж"},  // a Cyrillic layout
        {u"ж", u';', true, u"Ж"},  {u"Ж", u';', false, u"ж"}, {u"", 0, false, u""},
    };
    // With the latch set, a letter comes out upper-case: "ж" gives "Ж". A non-letter falls back to
    // the unshifted unit: "!" gives "1". Without the latch, letters are lower-cased: "A" gives
    // "a". A unshifted unit of 0 keeps the layout text as it is.
    for (const Case& c : cases) EXPECT_EQ(Input::ComposeTypedText(c.layout, c.unshifted, c.latch), c.want);
}

TEST(Input, EventFlagSkipsEditingKeys) {
    testsupport::DiagCapture quiet;
    // For each of these keys the typed text must not raise Event or set GetLastChar, yet the key
    // counter still reads 1.
    const int editing[] = {key::BACK, key::RETURN, key::CONTROL, key::END,    key::HOME,    key::LEFT,
                           key::UP,   key::RIGHT,  key::DOWN,    key::INSERT, key::DELETE_, key::ADD};
    for (int vk : editing) {
        Input in;
        in.SetTypedText(u"x");
        in.EventKeyDown(vk);
        EXPECT_FALSE(in.Event()) << vk;
        EXPECT_EQ(in.Key(vk), 1) << vk;
        EXPECT_EQ(in.GetLastChar(), 0);
    }
    Input in;
    in.SetTypedText(u"b");
    in.EventKeyDown('B');
    EXPECT_TRUE(in.Event());
    // GetLastChar reports the key code 'B', not the lower-case "b" that was typed.
    EXPECT_EQ(in.GetLastChar(), 'B');
    in.Update();
    // The next Update clears both the Event flag and GetLastKey.
    EXPECT_FALSE(in.Event());
    EXPECT_EQ(in.GetLastKey(), 0);

    // A key without text does not raise the flag.
    Input silent;
    silent.ClearTypedText();
    silent.EventKeyDown(key::F1);
    EXPECT_FALSE(silent.Event());
}

TEST(Input, TypedTextKeepsAtMostFifteenUnits) {
    Input in;
    in.SetTypedText(u"0123456789abcdefghij");
    // Twenty units go in and only the first fifteen are kept in the buffer.
    EXPECT_EQ(std::u16string(in.typedText), u"0123456789abcde");
}

TEST(Input, MousePositionOffsetAndFrames) {
    Input in;
    in.EventMouseMove(10, 10);
    in.EventMouseMove(15, 12);
    int dx = 0, dy = 0;
    // The offset is the step between the last two moves: (15 - 10, 12 - 10) = (5, 2). After an
    // Update it is 0, while the position stays at 15.
    in.GetMouseOffset(&dx, &dy);
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, 2);
    in.Update();
    in.GetMouseOffset(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(in.GetMouseX(), 15);

    struct Case {
        int mx, my;
        bool inside;
    };
    // The frame is at (100, 50) with size 40 x 20, and both its edges are outside: (100, 50) and
    // (140, 60) miss, (101, 51) and (139, 69) hit, and (120, 70) lies on the bottom edge.
    const Case cases[] = {{100, 50, false}, {101, 51, true}, {139, 69, true}, {140, 60, false}, {120, 70, false}};
    for (const Case& c : cases) {
        in.EventMouseMove(c.mx, c.my);
        EXPECT_EQ(in.IsMouseInFrame(100, 50, 40, 20), c.inside) << c.mx << "," << c.my;
    }
    in.EventMouseMove(3, 4);
    // The point (3, 4) lies exactly 5 from the origin, so the test for near is strictly less than
    // r.
    EXPECT_FALSE(in.IsMouseNear(0, 0, 5.0f)) << "distance exactly r is not near";
    EXPECT_TRUE(in.IsMouseNear(0, 0, 5.01f));
}

TEST(Input, DoubleClickLastsOneUpdate) {
    Input in;
    in.EventMouseDblClick();
    // The double click holds only until the next Update.
    EXPECT_TRUE(in.DoubleClick());
    in.Update();
    EXPECT_FALSE(in.DoubleClick());
}

}  // namespace
