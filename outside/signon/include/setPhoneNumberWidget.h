#pragma once

#include "AccountFieldEditor.h"

// The sign-in library's editor of the signed-in user's phone number.
class setPhoneNumberWidget : public AccountFieldEditor
{
    Q_OBJECT

public:
    explicit setPhoneNumberWidget(QWidget *parent = nullptr);
};
