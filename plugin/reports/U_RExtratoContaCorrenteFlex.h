#pragma once
// TF_RExtratoContaCorrenteFlex: the parameter form of the VEN107 flex current-account statement.
#include "plugin/forms/C_Print_Form5.h"

class TF_RExtratoContaCorrenteFlex : public TF_Print_Form5 {
  Q_OBJECT
public:
  explicit TF_RExtratoContaCorrenteFlex(QWidget* owner = nullptr);
};
