#pragma once
// TF_PesquisaGlobal5Report: the report-parameter lookup dialog that returns a list of chosen values.
#include "platform/ui/Form.h"

class TF_PesquisaGlobal5Report : public ui::Form {
  Q_OBJECT
public:
  explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
