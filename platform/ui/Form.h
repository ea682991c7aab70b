#pragma once
// Form: the base of every window of the suite.
//
// Convention for a form:
// - The class and its single instance bear the names the program's design gives them (class
//   TfmSelectDB, instance fmSelectDB); the constructor sets the instance name as the object name,
//   which the scripted Dialogs of the tests use to recognise the form.
// - Its controls are public members named as in the design (buSelect, lbAlias), created as children
//   and placed at the design's geometry (setGeometry in client coordinates; setClientSize for the
//   form itself).
// - Its behaviour is methods named as the design's handlers (buSelectClick, FormShow). A control's
//   event is connected through connectHandler, so that an error a handler does not catch reaches the
//   application's default error box; handlers stay callable from code and from tests, where their
//   errors propagate.
// - Life cycle, in this order:
//     FormCreate       the derived constructor calls it as its last step, once the controls exist;
//     FormShow         each time the form goes from hidden to shown;
//     FormActivate     each time the form becomes the active window;
//     FormCloseQuery   when the form is asked to close; it may refuse;
//     FormClose        after an accepted close; it chooses what closing does (hide, free, nothing);
//     FormDestroy      the derived destructor calls it as its first step.
// - Modal showing goes through the Dialogs service: dialogs().showModal(*fmSelectDB). A button with
//   a modal result (setButtonModalResult) sets the form's modal result when clicked, before its own
//   click handler runs; a modal form closes once the event that set a modal result is handled,
//   unless a handler has set it back to None or FormCloseQuery refuses. Closing a modal form by its
//   frame gives Cancel.
// - Hints: setHint(control, "short|long"); while the mouse is over a control, the form makes the long
//   part the application's hint, which the installed application hint handler may show.
// - Border: setBorderStyle and setBorderIcons give the window the frame and title-bar buttons of its
//   design (sizeable with system menu, minimize and maximize unless set otherwise). A fixed border keeps
//   the size the form gives itself through setClientSize: the user cannot resize the window.
#include <functional>
#include <QDialog>
#include "platform/ui/Handler.h"
#include "platform/ui/ModalResult.h"

class QAbstractButton;

namespace vandra::ui {

enum class CloseAction { None, Hide, Free };

// The frame of a window: sizeable, fixed single, fixed dialog frame, or none at all.
enum class BorderStyle { Sizeable, Single, Dialog, None };
// The title-bar buttons. The system menu carries the close box: without it the title bar has no
// button at all. A dialog frame never has minimize or maximize, and a fixed frame no maximize, which
// could not change the window's size.
enum class BorderIcon { SystemMenu = 0x1, Minimize = 0x2, Maximize = 0x4 };
Q_DECLARE_FLAGS(BorderIcons, BorderIcon)
Q_DECLARE_OPERATORS_FOR_FLAGS(BorderIcons)

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    ModalResult modalResult() const { return m_modalResult; }
    void setModalResult(ModalResult result);
    bool isShowingModal() const { return m_modal; }

    // Shows the form modally and returns its modal result. Programs call it through the Dialogs
    // service. Throws std::logic_error when the form is already visible.
    ModalResult showModal();

    // The size of the area inside the frame; with a fixed border, also the only size the user gets.
    void setClientSize(int width, int height);

    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    BorderIcons borderIcons() const { return m_borderIcons; }
    void setBorderIcons(BorderIcons icons);

    void setButtonModalResult(QAbstractButton* button, ModalResult result);

    void setVisible(bool visible) override;

    // Connects a control's signal to a handler run through runHandler.
    template <typename Sender, typename Signal, typename Handler>
    static void connectHandler(Sender* sender, Signal signal, QObject* context, Handler handler)
    {
        QObject::connect(sender, signal, context, [handler](auto&&...) { runHandler(handler); });
    }

protected:
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormCloseQuery(bool& canClose) {}
    virtual void FormClose(CloseAction& action) {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    // Enter and Escape do nothing by themselves; buttons and handlers decide.
    void keyPressEvent(QKeyEvent* event) override;
    // Escape and the frame's close box go through close(), so the close hooks run.
    void reject() override;

private:
    void closeIfModalResult();
    bool hasFixedBorder() const;
    void applyBorder();

    ModalResult m_modalResult = ModalResult::None;
    bool m_modal = false;
    bool m_closePending = false;
    BorderStyle m_borderStyle = BorderStyle::Sizeable;
    BorderIcons m_borderIcons = BorderIcon::SystemMenu | BorderIcon::Minimize | BorderIcon::Maximize;
};

} // namespace vandra::ui
