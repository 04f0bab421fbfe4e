#pragma once
// TF_RExtratoContaCorrenteFlex: the parameter form of the VEN107 flex current-account statement.
#include "platform/ui/Form.h"

class TF_RExtratoContaCorrenteFlex : public ui::Form {
  Q_OBJECT
public:
  explicit TF_RExtratoContaCorrenteFlex(QWidget* owner = nullptr);
};
