// A Platform with a fixed day and folder that records links and the end of the program.
#pragma once

#include "widgets/Platform.h"

#include <QList>

#include <optional>

class FakePlatform : public Platform {
public:
    explicit FakePlatform(QString folder = {})
        : folder(std::move(folder)) {}
    QDate today() const override { return day; }
    QString programFolder() const override { return folder; }
    bool printerAvailable() const override { return printer; }
    void openUrl(const QUrl& url, std::function<void()> failed) override {
        opened << url;
        if (!linksOpen)
            failed();
    }
    void terminate() override { ++terminated; }
    StoreAddress store() const override { return books ? *books : Platform::store(); }

    QString folder;
    QDate day{2024, 5, 1};
    bool printer = false;
    QList<QUrl> opened;
    bool linksOpen = true; // whether the desktop has a program for every link
    int terminated = 0;
    std::optional<StoreAddress> books; // none: the delivered file in the folder
};
