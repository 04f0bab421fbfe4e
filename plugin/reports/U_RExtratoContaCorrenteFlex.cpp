#include "plugin/reports/U_RExtratoContaCorrenteFlex.h"

TF_RExtratoContaCorrenteFlex::TF_RExtratoContaCorrenteFlex(QWidget* owner) : TF_Print_Form5(owner) {
  setObjectName(QStringLiteral("F_RExtratoContaCorrenteFlex"));
  setWindowTitle(QStringLiteral("VEN107 - Extrato Conta Corrente Flex"));
}
