/*
 * Builds the shared frame of the value dialogs and runs their answer cycle. Showing clears the
 * stored text before the derived dialog's showDialog() runs, Next stores what the derived answer()
 * returns, and Cancel clears the text again. The text outlives the close, so a caller reads it
 * through ConditionText() once the dialog has ended.
 */
#include "query/core/conddialog.h"

#include "query/core/TessikStrings.h"

namespace tessik {

TConditionDialog::TConditionDialog(const QString& name, const QString& caption, QSize client, QRect group,
                                   int buttonsTop, QWidget* parent)
    : Form(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setBorderStyle(vandra::ui::BorderStyle::Dialog);
    setBorderIcons({});
    setClientSize(client.width(), client.height());
    gbFindValues = new QGroupBox(this);
    gbFindValues->setObjectName(QStringLiteral("gbFindValues"));
    gbFindValues->setGeometry(group);
    buNext = new QPushButton(text(Str::ButtonNext), this);
    buNext->setObjectName(QStringLiteral("buNext"));
    buNext->setGeometry(client.width() / 2 - 88, buttonsTop, 80, 25);
    buCancel = new QPushButton(text(Str::ButtonCancel), this);
    buCancel->setObjectName(QStringLiteral("buCancel"));
    // The two buttons sit evenly about the middle: at a client width of 300, Next covers 62 to 142
    // and Cancel 158 to 238.
    buCancel->setGeometry(client.width() / 2 + 8, buttonsTop, 80, 25);
    connectHandler(buNext, &QPushButton::clicked, this, [this] { buNextClick(); });
    connectHandler(buCancel, &QPushButton::clicked, this, [this] { buCancelClick(); });
}

void TConditionDialog::FormShow()
{
    m_conditionText.clear();
    showDialog();
}

void TConditionDialog::buNextClick()
{
    const std::optional<QString> text = answer();
    if (!text)
        return;
    m_conditionText = *text;
    setModalResult(vandra::ui::ModalResult::Ok);
}

void TConditionDialog::buCancelClick()
{
    m_conditionText.clear();
    setModalResult(vandra::ui::ModalResult::Cancel);
}

} // namespace tessik
