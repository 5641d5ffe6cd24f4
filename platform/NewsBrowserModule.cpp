#include "platform/NewsBrowserModule.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <memory>

namespace mz {

QString NewsBrowserModulePath(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("morvek-zefra-noticias.so"));
}

NewsBrowserMaker newsBrowserModule(const QString& path) {
    // Shared by the maker's copies: one attempt to load per maker.
    struct Module {
        QString path;
        bool tried = false;
        TNewsBrowserFactory* factory = nullptr; // owned by the plugin loader
    };
    auto module = std::make_shared<Module>();
    module->path = path;
    return [module](QWidget* parent) -> std::unique_ptr<TNewsBrowser> {
        if (!module->tried) {
            module->tried = true;
            if (QFileInfo(module->path).isFile()) {
                QPluginLoader loader(module->path);
                // The instance lives as long as the library, which stays
                // loaded: a web engine cannot be started a second time.
                module->factory = qobject_cast<TNewsBrowserFactory*>(loader.instance());
            }
        }
        if (!module->factory)
            return nullptr;
        return module->factory->Create(parent);
    };
}

} // namespace mz
