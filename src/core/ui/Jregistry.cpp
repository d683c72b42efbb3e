/*
 * Organization profile dialog over the "Tcorp" dataset. Its mode depends on whether that dataset
 * holds a record yet. editProfile opens the dataset for one call, runs the dialog modally and
 * hands back the saved name, or nothing when cancelled.
 */
#include "core/ui/Jregistry.h"

#include "core/RegistryRules.h"
#include "data/Jdm.h"
#include "widgets/AppContext.h"
#include "widgets/Icons.h"
#include "widgets/Prompt.h"

TJregistry_frm::TJregistry_frm(Dataset& corp, Prompt& prompt, QWidget* parent)
    : RecordEntryDialog(RegistryRules::form(), corp, corp.isEmpty() ? EntryMode::Add : EntryMode::Revise,
                        prompt, parent) {
    setObjectName(QStringLiteral("Jregistry_frm"));
    setPicture(makeIcon(IconKind::Register).pixmap(64, 64));
}

void TJregistry_frm::saved() {
    prompt().message(RegistryRules::Registered);
    // Accepting here is what lets editProfile see Accepted and return the name.
    accept();
}

std::optional<QString> editProfile(AppContext& context, QWidget* parent) {
    // The dataset lives only for this call and is destroyed when editProfile returns.
    const std::unique_ptr<Dataset> corp = context.jdm.makeDataset(QStringLiteral("Tcorp"));
    corp->open();
    TJregistry_frm dialog(*corp, context.prompt, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.values().value(QStringLiteral("name"));
}
