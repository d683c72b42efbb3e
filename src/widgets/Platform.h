// The outside world the program reaches besides people: the clock, its own folder, printers,
// links, and ending itself. Tests put a recording fake in its place.
#pragma once

#include "data/StoreAddress.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class Platform {
public:
    virtual ~Platform() = default;
    virtual QDate today() const = 0;
    // The folder the program's files are taken from: report/ holds its templates and docs/ the
    // user's guide, and stored relative template paths start here.
    virtual QString programFolder() const = 0;
    // The books the program opens: unless told otherwise, the delivered file in programFolder().
    virtual StoreAddress store() const;
    virtual bool printerAvailable() const = 0;
    // Hands a web or mail link to the desktop; `failed` runs, perhaps later, when nothing there
    // could open it.
    virtual void openUrl(const QUrl& url, std::function<void()> failed) = 0;
    // Ends the program (after the current event).
    virtual void terminate() = 0;
};

class DesktopPlatform : public Platform {
public:
    // Everything beside the binary.
    DesktopPlatform() = default;
    // The program's files and its books where the start found them (an installed program, or
    // books named in tesvor.conf).
    DesktopPlatform(QString files, StoreAddress store);
    QDate today() const override;
    QString programFolder() const override;
    StoreAddress store() const override;
    bool printerAvailable() const override;
    void openUrl(const QUrl& url, std::function<void()> failed) override;
    void terminate() override;

private:
    QString m_files;                     // empty: the binary's folder
    std::optional<StoreAddress> m_store; // none: the delivered file in programFolder()
};
