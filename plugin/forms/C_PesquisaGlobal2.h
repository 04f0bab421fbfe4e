#pragma once
// TF_PesquisaGlobal2: the older marker-line lookup dialog.
#include "platform/ui/Form.h"

class TF_PesquisaGlobal2 : public ui::Form {
  Q_OBJECT
public:
  explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
