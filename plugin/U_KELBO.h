#pragma once
// Small questions to the ERP database that every form of the module asks. Each routine runs one
// statement on a query of its own on "Data_Base" and frees it on every path; database failures
// reach the caller, except in LogotipoEmpresa, which never fails.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

// The Name of the single-record form shown last; cleared when that form is destroyed.
extern QString NomeFormularioAtivo;
// Set when a single-record form is created.
extern bool FormularioCriado;

// "<Todas>" for a code of 0 or less; otherwise the company's name in upper case ("" without one).
QString RazaoSocialEmpresa(double empresa);
// The current company's logo; a null image when there is none or the database fails.
QImage LogotipoEmpresa();
// The database user of the session.
QString UsuarioBanco();
// The first column of the first row of "SELECT Field FROM Table WHERE KeyField = :1" (and
// "AND (ExtraWhere)" when given), the key bound as text; a null QVariant without a row.
// Table, Field, KeyField and ExtraWhere are the caller's fixed texts, never user input.
QVariant ValorCampo(const QString& Table, const QString& Field, const QString& KeyField,
                    const QString& ExtraWhere, const QVariant& Key);
// The session's current company as an integer (0 when it is null).
QVariant EmpresaAtual();
// The database server's clock.
QDateTime DataHoraServidor();
// The session rows whose name begins with "*BDE*" as "name=value" lines, each ended by CR LF,
// with "*BDE*" removed from the names; the rows are deleted afterwards.
QString ParametrosSessaoBDE();
