#include "platform/ui/FileDialog.h"

#include "platform/ui/Language.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace ui {

namespace {

// The dialog's file system model as the interface language shows it: the type of a folder, sizes
// and dates. Everything else, sorting included, is the file system model's.
class LanguageModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case 1:
            if (!files->isDir(source))
                return FileDialog::interfaceLocale().formattedDataSize(files->size(source));
            break;
        case 2:
            if (files->isDir(source))
                return QCoreApplication::translate("QFileDialog", "Folder");
            break;
        case 3:
            return FileDialog::interfaceLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

FileDialog::FileDialog(QWidget* parent, const QString& caption, const QString& directory)
    : QFileDialog(parent, caption, directory)
{
    setLocale(interfaceLocale());
    adaptWidgets();
}

QLocale FileDialog::interfaceLocale()
{
    static const QLocale locales[] = {QLocale(QLocale::Portuguese, QLocale::Brazil),
                                      QLocale(QLocale::Spanish, QLocale::Spain),
                                      QLocale(QLocale::English, QLocale::UnitedStates)};
    return locales[activeLanguage() - 1];
}

// Qt's own widgets exist once the dialog is not the desktop's (created with the dialog or, when
// a native dialog could not be shown, as it shows).
void FileDialog::adaptWidgets()
{
    if (!findChild<QTreeView*>(QStringLiteral("treeView")) || proxyModel())
        return;
    setProxyModel(new LanguageModel(this));
}

void FileDialog::setVisible(bool visible)
{
    if (visible && !isVisible())
        adaptWidgets();
    QFileDialog::setVisible(visible);
}

void FileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    fitsLeft_ = 3;
    QTimer::singleShot(0, this, &FileDialog::fitColumns);  // once the dialog has its first layout
}

void FileDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setLocale(interfaceLocale());
        for (auto* view : findChildren<QAbstractItemView*>())  // the model's texts are read as they paint
            view->viewport()->update();
    }
    QFileDialog::changeEvent(event);
}

// Each column at least as wide as its header, and the detail view wide enough for all of them
// (within the screen): a translated header longer than Qt's English one is not cut. A shown
// window takes its new size from the window system, so the view is measured again after each
// widening (the splitter may share one with the side bar), a few times at most.
void FileDialog::fitColumns()
{
    auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree || !isVisible())
        return;
    QHeaderView* header = tree->header();
    int needed = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const int hint = header->sectionSizeHint(i);
        if (header->sectionSize(i) < hint)
            header->resizeSection(i, hint);
        needed += std::max(hint, header->sectionSize(i));
    }
    const int missing = needed - tree->viewport()->width();
    const int room = screen() ? screen()->availableGeometry().width() : width();
    if (missing <= 0 || width() >= room || fitsLeft_ <= 0)
        return;
    --fitsLeft_;
    resize(std::min(room, width() + missing), height());
    QTimer::singleShot(0, this, &FileDialog::fitColumns);
}

} // namespace ui
