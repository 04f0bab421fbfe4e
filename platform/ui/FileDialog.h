// Qt's file dialog in the module's interface language. Where the dialog is Qt's own (not the
// desktop's), it shows, beside the texts of Qt's translations that the application object installs:
//  - "Folder" in its type column, which Qt's translations hold only under the dialog's name (the
//    file system model asks under the icon provider's, so it stays English);
//  - a file's type (its MIME description) in the interface language where the shared MIME
//    database translates it (Qt's own asks for the process's locale);
//  - sizes and modification dates in the interface language's locale, not the process's;
//  - its column headers and what its rows show whole, the names too: the columns and the dialog
//    widen for them as it shows and as a folder's rows come (within the screen).
//
//   auto* save = new ui::FileDialog(form);
//   save->setAcceptMode(QFileDialog::AcceptSave);
//   if (save->exec() == QDialog::Accepted) use(save->selectedFiles().first());
#pragma once

#include <QFileDialog>
#include <QLocale>

namespace ui {

class FileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit FileDialog(QWidget* parent = nullptr, const QString& caption = {}, const QString& directory = {});

    // The locale of the interface language (1 pt_BR, 2 es_ES, 3 en_US).
    static QLocale interfaceLocale();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void adaptWidgets();
    void scheduleFit();
    void fitColumns();

    int fitsLeft_ = 0;
    bool fitPending_ = false;
};

} // namespace ui
