# How every target is compiled: warnings, sanitizers, batched (unity) sources and precompiled headers.
# A cold build on a small machine is dominated by parsing the same Qt and standard headers again for
# every source file; batching sources and precompiling those headers parses them once per target group.

option(MIRAVA_WERROR "Treat compiler warnings as errors (CI)" OFF)
option(MIRAVA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(MIRAVA_UNITY "Compile the sources of a target in batches (unity build)" ON)
option(MIRAVA_PCH "Precompile the Qt and standard headers of each target" ON)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(MIRAVA_WERROR)
  add_compile_options(-Werror)
endif()
if(MIRAVA_PCH)
  # A precompiled header the compiler cannot use is read as plain text: slower, but otherwise silent.
  add_compile_options(-Winvalid-pch)
endif()

if(MIRAVA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# A one-file change recompiles its batch: small enough batches keep that cheap while the cold build
# still parses each batch's headers only once. MIRAVA_UNITY=OFF compiles every file on its own.
set(CMAKE_UNITY_BUILD ${MIRAVA_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

set(MIRAVA_PCH_CORE
  <algorithm> <array> <atomic> <functional> <map> <memory> <optional> <stdexcept> <string> <utility>
  <variant> <vector>
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QLocale> <QMap> <QMutex> <QObject> <QPair> <QPointer> <QRegularExpression> <QSaveFile> <QSet>
  <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord> <QString> <QStringList> <QTemporaryDir>
  <QTextStream> <QTime> <QTimer> <QVariant> <QVector>)
set(MIRAVA_PCH_WIDGETS ${MIRAVA_PCH_CORE}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QEvent> <QFont>
  <QFormLayout> <QFrame> <QHBoxLayout> <QHeaderView> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
  <QListWidget> <QMenu> <QMouseEvent> <QPainter> <QPixmap> <QPlainTextEdit> <QPushButton> <QScrollBar>
  <QSpinBox> <QStyle> <QTableView> <QToolBar> <QToolButton> <QVBoxLayout> <QWidget>)
set(MIRAVA_PCH_TEST <gtest/gtest.h>)

# mirava_precompile(<target> <header>...) gives a target its own precompiled headers;
# mirava_precompile_like(<target> <other>) reuses those of a target compiled with the same flags.
function(mirava_precompile target)
  if(MIRAVA_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

function(mirava_precompile_like target other)
  if(MIRAVA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${other})
  endif()
endfunction()
