#include "sheets/ContainerFile.h"

#include "sheets/SheetError.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include <memory>
#include <vector>

namespace {
// A part larger than this is no statement: a zip that inflates beyond it is refused, not read.
constexpr gsf_off_t MaxPartBytes = gsf_off_t(256) * 1024 * 1024;

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

QString reasonOf(GError* error) {
    const QString reason = error ? QString::fromUtf8(error->message) : QStringLiteral("格式不对");
    if (error)
        g_error_free(error);
    return reason;
}

// The part under a path of folders ("xl/worksheets/sheet1.xml"), or null.
GsfInput* child(GsfInfile* container, const QString& name) {
    std::vector<QByteArray> pieces;
    for (const QString& piece : name.split(u'/', Qt::SkipEmptyParts))
        pieces.push_back(piece.toUtf8());
    std::vector<const char*> names;
    for (const QByteArray& piece : pieces)
        names.push_back(piece.constData());
    names.push_back(nullptr);
    return gsf_infile_child_by_aname(container, names.data());
}
} // namespace

QHash<QString, QByteArray> ContainerFile::parts(const QByteArray& file, Kind kind, const QStringList& names,
                                                const QString& named) {
    GObjectPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(file.constData()),
                                                    gsf_off_t(file.size()), FALSE));
    GError* error = nullptr;
    GObjectPtr<GsfInfile> container(kind == Kind::Ole2 ? gsf_infile_msole_new(input.get(), &error)
                                                       : gsf_infile_zip_new(input.get(), &error));
    if (!container)
        throw SheetError(QStringLiteral("%1 无法打开：%2").arg(named, reasonOf(error)));
    QHash<QString, QByteArray> found;
    for (const QString& name : names) {
        GObjectPtr<GsfInput> part(child(container.get(), name));
        if (!part)
            continue;
        const gsf_off_t size = gsf_input_size(part.get());
        if (size < 0 || size > MaxPartBytes)
            throw SheetError(QStringLiteral("%1 的“%2”部分过大或已损坏。").arg(named, name));
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        if (size > 0 && !gsf_input_read(part.get(), size_t(size), reinterpret_cast<guint8*>(bytes.data())))
            throw SheetError(QStringLiteral("%1 的“%2”部分读不完整，文件可能已损坏。").arg(named, name));
        found.insert(name, bytes);
    }
    return found;
}
