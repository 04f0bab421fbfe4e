#pragma once
// TF_PesquisaGlobal5: the marker-line lookup dialog that picks one row of a caller's SELECT.
#include "platform/ui/Form.h"

class TF_PesquisaGlobal5 : public ui::Form {
  Q_OBJECT
public:
  explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
