// Letters typed into a box turn to capitals as they are typed (codes and voucher numbers).
#pragma once

class QLineEdit;

void typeInUpperCase(QLineEdit* box);
