// The default button: what Return presses on a form.
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include "platform/ui/DefaultButton.h"
#include "platform/ui/Form.h"

namespace {

using vandra::ui::Form;

// Counts the clicks per button, so the test can tell which one a key press reached. Keys go to a
// list and to a second button; the default button must answer plain Return or keypad Enter sent to
// the list, and only while it is enabled.
struct Pressed {
    int ok = 0;
    int other = 0;
};

TEST(DefaultButton, ReturnOnAControlThatLeavesItPressesTheEnabledDefaultOnly)
{
    Form form;
    auto* list = new QListWidget(&form);
    auto* ok = new QPushButton("OK", &form);
    auto* other = new QPushButton("Other", &form);
    vandra::ui::setDefaultButton(ok);
    Pressed pressed;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed.ok; });
    QObject::connect(other, &QPushButton::clicked, [&] { ++pressed.other; });
    form.show();
    EXPECT_TRUE(ok->isDefault());

    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed.ok, 2);
    // Neither of these keys counts for ok, which stays at the 2 clicks made above.
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(other, Qt::Key_Return);  // a focused button takes Return for itself
    EXPECT_EQ(pressed.ok, 2);
    EXPECT_EQ(pressed.other, 1);
    ok->setEnabled(false);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(pressed.ok, 2);
}

} // namespace
