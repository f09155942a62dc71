#pragma once

#include "AccountFieldEditor.h"

// The sign-in library's editor of the signed-in user's e-mail address, the
// address the account signs in with from then on.
class setEmailWidget : public AccountFieldEditor
{
    Q_OBJECT

public:
    explicit setEmailWidget(QWidget *parent = nullptr);
};
