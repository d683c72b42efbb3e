#include "io/ProgramVersion.h"

QString programVersion() {
    return QStringLiteral(TESVOR_VERSION);
}
