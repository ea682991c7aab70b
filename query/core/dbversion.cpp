/*
 * Finds the schema level in a release text or takes it from the user's pick in a radio group. Both
 * ways use the list below, and its order must match the radio items because Next uses the item
 * index to read it: the third item, "Level 21", gives "3.21".
 */
#include "query/core/dbversion.h"

namespace tessik {

namespace {
const QStringList levels = {QStringLiteral("3.19"), QStringLiteral("3.20"), QStringLiteral("3.21"), QStringLiteral("3.22")};
}

QString levelOfRelease(const QString& dbrel)
{
    // List order decides, not the place in the text: "3.22 from 3.20" gives "3.20".
    for (const QString& level : levels) {
        if (dbrel.contains(level))
            return level;
    }
    return {};
}

TfmDBVersion::TfmDBVersion(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmDBVersion"));
    setWindowTitle(QStringLiteral("VNX -- DBVersion"));
    setClientSize(220, 190);
    setFixedSize(size());
    gbDBVersion = new vandra::ui::RadioGroup(QStringLiteral("Database Release"), this);
    gbDBVersion->setGeometry(8, 8, 204, 137);
    gbDBVersion->setItems({"Level 19", "Level 20", "Level 21", "Level 22"});
    buNext = new QPushButton(QStringLiteral("Next >>"), this);
    buNext->setGeometry(24, 155, 75, 25);
    buCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buCancel->setGeometry(120, 155, 75, 25);
    connectHandler(buNext, &QPushButton::clicked, this, [this] { buNextClick(); });
    connectHandler(buCancel, &QPushButton::clicked, this, [this] { buCancelClick(); });
}

void TfmDBVersion::buNextClick()
{
    const int item = gbDBVersion->itemIndex();
    // Next without a pick still closes with Ok but leaves the answer empty, so a caller has to
    // test Answer() as well as the result.
    m_answer = item >= 0 && item < levels.size() ? levels.at(item) : QString();
    setModalResult(vandra::ui::ModalResult::Ok);
}

void TfmDBVersion::buCancelClick()
{
    m_answer.clear();
    setModalResult(vandra::ui::ModalResult::Cancel);
}

} // namespace tessik
