/*
 * Small lookups that each run one query through the module's database on a local db::Query, so
 * nothing stays open between calls. Query failures reach the caller, except in the logo lookup,
 * which turns them into an empty image.
 */
#include "plugin/U_KELBO.h"

#include "platform/db/Query.h"

#include <exception>

QString NomeFormularioAtivo;
bool FormularioCriado = false;

QString RazaoSocialEmpresa(double empresa) {
  // A zero or negative company code means all companies and needs no query.
  if (empresa <= 0) return QStringLiteral("<Todas>");
  db::Query q(QStringLiteral("Data_Base"));  // freed on every way out
  q.setSql(QStringList{QStringLiteral(
      "select RAZAO_SOCIAL NOME from KELBO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
  q.paramByName(QStringLiteral("empresa")).setFloat(empresa);
  q.open();
  // An unknown company gives an empty string; a name that is found is returned upper-cased.
  if (q.eof()) return {};
  return q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage LogotipoEmpresa() {
  try {
    db::Query q(QStringLiteral("Data_Base"));  // freed on every way out
    q.setSql(QStringList{QStringLiteral("SELECT LOGOTIPO FROM KELBO_FIS.EMPRESA"),
                          QStringLiteral(" WHERE CODIGO_EMPRESA = KELBO.PKG_KELBO.GET_EMPRESA")});
    q.open();
    // No row or a null blob gives a null image, and so does any exception raised below.
    if (q.eof() || q.fieldByName(QStringLiteral("LOGOTIPO")).isNull()) return {};
    QImage bitmap;
    // The blob is decoded as BMP; data that does not decode leaves the image null.
    bitmap.loadFromData(q.fieldByName(QStringLiteral("LOGOTIPO")).asBlob(), "BMP");
    return bitmap;
  } catch (...) {
    return {};
  }
}

QString UsuarioBanco() {
  db::Query q(QStringLiteral("Data_Base"));  // freed on every way out
  q.setSql(QStringList{QStringLiteral("select user \"USER\" from dual")});
  q.open();
  return q.fieldByName(QStringLiteral("USER")).asString();
}

QVariant ValorCampo(const QString& Table, const QString& Field, const QString& KeyField,
                    const QString& ExtraWhere, const QVariant& Key) {
  db::Query q(QStringLiteral("data_base"));  // freed on every way out
  q.setSql(QStringList{QStringLiteral("SELECT ") + Field + QStringLiteral(" FROM ") + Table +
                        QStringLiteral(" WHERE ") + KeyField + QStringLiteral(" = :1")});
  if (!ExtraWhere.isEmpty()) q.addSql(QStringLiteral("AND (") + ExtraWhere + u')');
  // The key is bound as a string whatever its type; for example, the integer 42 is bound as "42".
  q.paramByName(QStringLiteral("1")).setString(Key.toString());
  q.open();
  if (q.eof() || q.field(0).isNull()) return {};
  return q.field(0).value();
}

QVariant EmpresaAtual() {
  db::Query q(QStringLiteral("Data_Base"));  // freed on every way out
  q.setSql(QStringList{QStringLiteral("select KELBO.PKG_KELBO.Get_Empresa EMPRESA from dual")});
  q.open();
  return QVariant(q.fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

QDateTime DataHoraServidor() {
  db::Query q(QStringLiteral("Data_Base"));  // freed on every way out
  q.setSql(QStringList{QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
  q.open();
  return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

QString ParametrosSessaoBDE() {
  db::Query q(QStringLiteral("data_base"));  // freed on every way out
  q.setSql(QStringList{QStringLiteral(
      "select * from kelbo.kelbo_session where name like '*BDE*%' order by n_value")});
  q.open();
  QString text;
  // Rows are read in n_value order. Each name loses every *BDE* marker and becomes a NAME=value
  // line ending in CR LF; for example, name *BDE*LANGUAGE with c_value 3 gives LANGUAGE=3, which
  // DBSync reads back as its LANGUAGE parameter.
  for (; !q.eof(); q.next()) {
    QString name = q.fieldByName(QStringLiteral("name")).asString();
    name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
    text += name + u'=' + q.fieldByName(QStringLiteral("c_value")).asString() +
            QStringLiteral("\r\n");
  }
  q.close();
  // The rows are deleted after they are read, so a second call returns empty text unless they have
  // been written again.
  q.setSql(QStringList{QStringLiteral("delete kelbo.kelbo_session where name like '*BDE*%'")});
  q.execSQL();
  return text;
}
