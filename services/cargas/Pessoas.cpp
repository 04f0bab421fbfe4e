/*
 * Defines the seventeen party and place contracts declared in Pessoas.h and publishes their
 * registration rows. Each SOAP_CONTRACT_DEFINE line reuses the same FREIGHT_ field list that the
 * header passed to SOAP_CONTRACT, so both expansions read one list. kRows lists each contract
 * class, then its element class, each with a namespace string and a name. PessoasRows returns that
 * const table as an address and a count.
 */
#include "services/cargas/Pessoas.h"

#include "services/cargas/CargasTypes.h"

// Pessoas.h undefines SOAP_NS at its end, so it has to be set again before the
// SOAP_CONTRACT_DEFINE lines below.
#define SOAP_NS freight

namespace freight {

SOAP_CONTRACT_DEFINE(Cliente2, FREIGHT_Cliente2)
SOAP_CONTRACT_DEFINE(Empresa4, FREIGHT_Empresa4)
SOAP_CONTRACT_DEFINE(Filial3, FREIGHT_Filial3)
SOAP_CONTRACT_DEFINE(Localidade2, FREIGHT_Localidade2)
SOAP_CONTRACT_DEFINE(Motorista5, FREIGHT_Motorista5)
SOAP_CONTRACT_DEFINE(Banco2, FREIGHT_Banco2)
SOAP_CONTRACT_DEFINE(Certificado2, FREIGHT_Certificado2)
SOAP_CONTRACT_DEFINE(DadosBancarios2, FREIGHT_DadosBancarios2)
SOAP_CONTRACT_DEFINE(Empresa3, FREIGHT_Empresa3)
SOAP_CONTRACT_DEFINE(GrupoPessoa2, FREIGHT_GrupoPessoa2)
SOAP_CONTRACT_DEFINE(Pessoa2, FREIGHT_Pessoa2)
SOAP_CONTRACT_DEFINE(Endereco2, FREIGHT_Endereco2)
SOAP_CONTRACT_DEFINE(EnderecoDadosComplementares2, FREIGHT_EnderecoDadosComplementares2)
SOAP_CONTRACT_DEFINE(Pais2, FREIGHT_Pais2)
SOAP_CONTRACT_DEFINE(Regiao2, FREIGHT_Regiao2)
SOAP_CONTRACT_DEFINE(Filial4, FREIGHT_Filial4)
SOAP_CONTRACT_DEFINE(PerfilAcesso2, FREIGHT_PerfilAcesso2)

// Registration data in declaration order: each type class, then its element class.
static const ::soap::TypeRow kRows[] = {
    SOAP_ROW_CLASS(Cliente2, "Dominio.ObjetosDeValor", "Cliente"),
    SOAP_ROW_CLASS(Cliente, "Dominio.ObjetosDeValor", ""),
    SOAP_ROW_CLASS(Empresa4, "Dominio.ObjetosDeValor", "Empresa"),
    SOAP_ROW_CLASS(Empresa2, "Dominio.ObjetosDeValor", "Empresa"),
    SOAP_ROW_CLASS(Filial3, "Dominio.ObjetosDeValor", "Filial"),
    SOAP_ROW_CLASS(Filial, "Dominio.ObjetosDeValor", ""),
    SOAP_ROW_CLASS(Localidade2, "Dominio.ObjetosDeValor", "Localidade"),
    SOAP_ROW_CLASS(Localidade, "Dominio.ObjetosDeValor", ""),
    SOAP_ROW_CLASS(Motorista5, "Dominio.ObjetosDeValor", "Motorista"),
    SOAP_ROW_CLASS(Motorista2, "Dominio.ObjetosDeValor", "Motorista"),
    SOAP_ROW_CLASS(Banco2, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Banco"),
    SOAP_ROW_CLASS(Banco, "Dominio.ObjetosDeValor.Embarcador.Pessoas", ""),
    SOAP_ROW_CLASS(Certificado2, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Certificado"),
    SOAP_ROW_CLASS(Certificado, "Dominio.ObjetosDeValor.Embarcador.Pessoas", ""),
    SOAP_ROW_CLASS(DadosBancarios2, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "DadosBancarios"),
    SOAP_ROW_CLASS(DadosBancarios, "Dominio.ObjetosDeValor.Embarcador.Pessoas", ""),
    SOAP_ROW_CLASS(Empresa3, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa"),
    SOAP_ROW_CLASS(Empresa, "Dominio.ObjetosDeValor.Embarcador.Pessoas", ""),
    SOAP_ROW_CLASS(GrupoPessoa2, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "GrupoPessoa"),
    SOAP_ROW_CLASS(GrupoPessoa, "Dominio.ObjetosDeValor.Embarcador.Pessoas", ""),
    SOAP_ROW_CLASS(Pessoa2, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"),
    SOAP_ROW_CLASS(Pessoa, "Dominio.ObjetosDeValor.Embarcador.Pessoas", ""),
    SOAP_ROW_CLASS(Endereco2, "Dominio.ObjetosDeValor.Embarcador.Localidade", "Endereco"),
    SOAP_ROW_CLASS(Endereco, "Dominio.ObjetosDeValor.Embarcador.Localidade", ""),
    SOAP_ROW_CLASS(EnderecoDadosComplementares2, "Dominio.ObjetosDeValor.Embarcador.Localidade", "EnderecoDadosComplementares"),
    SOAP_ROW_CLASS(EnderecoDadosComplementares, "Dominio.ObjetosDeValor.Embarcador.Localidade", ""),
    SOAP_ROW_CLASS(Pais2, "Dominio.ObjetosDeValor.Embarcador.Localidade", "Pais"),
    SOAP_ROW_CLASS(Pais, "Dominio.ObjetosDeValor.Embarcador.Localidade", ""),
    SOAP_ROW_CLASS(Regiao2, "Dominio.ObjetosDeValor.Embarcador.Localidade", "Regiao"),
    SOAP_ROW_CLASS(Regiao, "Dominio.ObjetosDeValor.Embarcador.Localidade", ""),
    SOAP_ROW_CLASS(Filial4, "Dominio.ObjetosDeValor.Embarcador.Filial", "Filial"),
    SOAP_ROW_CLASS(Filial2, "Dominio.ObjetosDeValor.Embarcador.Filial", "Filial"),
    SOAP_ROW_CLASS(PerfilAcesso2, "Dominio.ObjetosDeValor.Embarcador.Usuarios", "PerfilAcesso"),
    SOAP_ROW_CLASS(PerfilAcesso, "Dominio.ObjetosDeValor.Embarcador.Usuarios", ""),
};

// The length comes from sizeof: 34 rows, which is 17 contracts times two. Adding or removing rows
// therefore needs no count change. The array has static storage, so the returned pointer stays
// valid for the whole run. In kRows, the third string is empty only on element rows whose class
// name already matches the name on the row above.
RowList PessoasRows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace freight
