#pragma once
// TF_PesquisaGlobal: the lookup dialog over a caller's query with a search-word parameter.
#include "platform/ui/Form.h"

class TF_PesquisaGlobal : public ui::Form {
  Q_OBJECT
public:
  explicit TF_PesquisaGlobal(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
