#include "platform/ui/FileDialog.h"

#include "platform/ui/Language.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLayout>
#include <QMimeDatabase>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

// The description of a MIME type in the interface language, from the shared MIME database's file
// of that type (mime/<type>.xml in the data folders, which holds its translations: Qt asks for the
// process's locale only); null where the type has no such file (Qt's own database).
QString mimeDescription(const QString& name, int language)
{
    struct Descriptions {
        QString english, portuguese, spanish;  // empty: not translated
    };
    static QHash<QString, std::optional<Descriptions>> known;  // the GUI thread's only
    auto it = known.find(name);
    if (it == known.end()) {
        std::optional<Descriptions> found;
        const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                    QStringLiteral("mime/%1.xml").arg(name));
        QFile f(file);
        if (!file.isEmpty() && f.open(QIODevice::ReadOnly)) {
            Descriptions d;
            QString pt;  // Portugal's, where Brazil's is missing
            QXmlStreamReader xml(&f);
            if (xml.readNextStartElement() && xml.name() == QLatin1String("mime-type")) {
                while (xml.readNextStartElement()) {
                    if (xml.name() != QLatin1String("comment")) {
                        xml.skipCurrentElement();
                        continue;
                    }
                    const QString lang = xml.attributes().value(QLatin1String("xml:lang")).toString();
                    const QString text = xml.readElementText();
                    if (lang.isEmpty())
                        d.english = text;
                    else if (lang == QLatin1String("pt_BR"))
                        d.portuguese = text;
                    else if (lang == QLatin1String("pt"))
                        pt = text;
                    else if (lang == QLatin1String("es") || lang == QLatin1String("es_ES"))
                        d.spanish = text;
                }
            }
            if (d.portuguese.isEmpty())
                d.portuguese = pt;
            if (!xml.hasError() && !d.english.isEmpty())
                found = d;
        }
        it = known.insert(name, found);
    }
    if (!*it)
        return {};
    const Descriptions& d = **it;
    const QString& translated = language == 1 ? d.portuguese : language == 2 ? d.spanish : d.english;
    return translated.isEmpty() ? d.english : translated;  // untranslated: the database's own (English)
}

// The dialog's file system model as the interface language shows it: the type of a folder and of
// a file, sizes and dates. Everything else, sorting included, is the file system model's.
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
            if (const QString type = fileType(files->fileInfo(source)); !type.isNull())
                return type;
            break;
        case 3:
            return FileDialog::interfaceLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // A file's type as the model finds it (by its name, else its contents), asked once a file.
    QString fileType(const QFileInfo& info) const
    {
        auto it = types_.find(info.absoluteFilePath());
        if (it == types_.end())
            it = types_.insert(info.absoluteFilePath(), mimes_.mimeTypeForFile(info).name());
        return mimeDescription(*it, activeLanguage());
    }

    QMimeDatabase mimes_;
    mutable QHash<QString, QString> types_;  // a file's path: its MIME type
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
    auto* model = new LanguageModel(this);
    setProxyModel(model);
    // The rows come as the file system model reads a folder: the columns are fitted to them.
    connect(model, &QAbstractItemModel::rowsInserted, this, &FileDialog::scheduleFit);
    connect(model, &QAbstractItemModel::dataChanged, this, &FileDialog::scheduleFit);
    connect(model, &QAbstractItemModel::layoutChanged, this, &FileDialog::scheduleFit);
    if (auto* files = qobject_cast<QFileSystemModel*>(model->sourceModel()))
        connect(files, &QFileSystemModel::directoryLoaded, this, [this] {
            fitsLeft_ = 3;  // a folder of its own may widen the dialog again
            scheduleFit();
        });
}

void FileDialog::scheduleFit()
{
    if (!isVisible() || fitPending_)
        return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        fitColumns();
    });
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

// Each column at least as wide as its header and as what its rows show (a file's type,
// "Registro de aplicativo", is wider than Qt's room for "mp3Folder"; a long file name is not cut
// in the middle), and the detail view wide enough for all of them (within the screen): a
// translated header longer than Qt's English one is not cut. A shown window takes its new size
// from the window system, so the view is measured again after each widening (the splitter may
// share one with the side bar), a few times at most. Where the screen has no more room, the name
// gives up what the others need, down to its header's width.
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
        const int rows = static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(i);
        const int hint = std::max(header->sectionSizeHint(i), rows);
        if (header->sectionSize(i) < hint)
            header->resizeSection(i, hint);
        needed += std::max(hint, header->sectionSize(i));
    }
    const int missing = needed - tree->viewport()->width();
    if (missing <= 0)
        return;
    const int room = screen() ? screen()->availableGeometry().width() : width();
    if (width() < room && fitsLeft_ > 0) {
        --fitsLeft_;
        resize(std::min(room, width() + missing), height());
        QTimer::singleShot(0, this, &FileDialog::fitColumns);
        return;
    }
    if (!header->isSectionHidden(0))
        header->resizeSection(0, std::max(header->sectionSizeHint(0), header->sectionSize(0) - missing));
}

} // namespace ui
