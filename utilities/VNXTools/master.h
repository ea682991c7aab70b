#pragma once
// The maintenance tools window: ten tool buttons, the report, a status bar and progress bar, and the
// two connections (the target, and the master or import source for the length of one action). The
// tools' work is done by the check classes; the window asks, calls them and shows their report lines.
#include <memory>
#include <QList>
#include <QString>
#include "platform/data/Connection.h"
#include "platform/ui/Form.h"

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vandra::ui {
class ProgressBar;
class StatusBar;
} // namespace vandra::ui

namespace vnxtools {

class TfmMaster : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmMaster(QWidget* parent = nullptr);
    ~TfmMaster() override;

    // Enables or disables the tool buttons together.
    void EnableTools(bool on);

    // Handlers.
    void buConnectionClick();
    void buClearClick();
    void buReportClick();
    void buExitClick();
    void Memo1Change();
    void buMetadataClick();
    void buVersionClick();
    void buSchemaClick();
    void buDataClick();
    void buSetCaptionLanguageClick();
    void buSummaryClick();
    void buReldateClick();
    void buSQLScriptClick();
    void buImportClick();
    void buExportSubsetClick();

    // The report's lines.
    QStringList reportLines() const;
    QString DatabaseBaseName() const { return m_databaseBaseName; }
    QString CaptionLanguage() const { return m_captionLanguage; }

    QWidget* Panel1;
    QPushButton* buConnection;
    QPushButton* buClear;
    QPushButton* buReport;
    QPushButton* buExit;
    QWidget* Panel3;
    QWidget* Panel4;
    QPushButton* buMetadata;
    QPushButton* buVersion;
    QPushButton* buSchema;
    QPushButton* buData;
    QWidget* Panel5;
    QPushButton* buSetCaptionLanguage;
    QPushButton* buSummary;
    QPushButton* buReldate;
    QPushButton* buSQLScript;
    QPushButton* buImport;
    QWidget* Panel7;
    QPushButton* buExportSubset;
    QWidget* Panel6;
    vandra::ui::ProgressBar* ProgressBar1;
    QWidget* Panel2;
    QPlainTextEdit* Memo1;
    vandra::ui::StatusBar* StatusBar1;

    vandra::data::Connection ADOConnection1;
    vandra::data::Connection ADOConnection2;

    // One tool button: its caption and description in the string table, and its handler.
    struct Tool {
        QPushButton* TfmMaster::*button;
        int caption;
        int description;
        void (TfmMaster::*handler)();
    };
    static const QList<Tool>& tools();

protected:
    void FormShow() override;
    void FormClose(vandra::ui::CloseAction& action) override;

private:
    class MemoReport;
    class BarProgress;

    void writeReport(const QStringList& lines);

    bool m_shown = false;
    QString m_databaseBaseName;
    QString m_startDirectory;
    QString m_captionLanguage;
    // The open dialog's folder and file name as it last had them.
    QString m_openFolder;
    QString m_openFileName;
    std::unique_ptr<MemoReport> m_report;
    std::unique_ptr<BarProgress> m_progress;
};

} // namespace vnxtools
