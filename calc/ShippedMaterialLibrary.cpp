#include "ShippedMaterialLibrary.h"

#include <QFile>

namespace calc {

MaterialLibraryRead ReadShippedMaterialLibrary() {
    QFile file(QString::fromLatin1(kShippedMaterialLibraryPath));
    if (!file.open(QIODevice::ReadOnly)) {
        MaterialLibraryRead read;
        read.error = "material library: the copy built into the program is missing; rebuild gui-kelmo";
        return read;
    }
    const QByteArray text = file.readAll();
    return ReadMaterialLibrary(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

}  // namespace calc
