#pragma once
// The computed fields of the DANFE record sets, filled when a record is read,
// and the boxes of the reports that the header derivation sets directly.
#include "docprint/registros.h"

#include <QList>
#include <QString>

namespace lumidoc {

struct QuadrosDanfe {
    QString tituloSituacao; // "CSOSN" or "CST" (column title of the portrait items)
    // Security-form contingency (tpEmis 2 or 5): the protocol box shows
    // "Dados da NF-e:" and calcBarraFSDA, whose barcode goes under the key.
    bool formularioSeguranca = false;

    struct Duplicata {
        QString numero, vencimento, valor;
    };
    QList<Duplicata> duplicatas; // the first twelve, in order
    // Without duplicates the first heading shows the form of payment and the
    // rest of the invoice block is hidden.
    bool semDuplicatas = false;
    QString formaPagamento;

    QString especie, marca, numero; // transport volume boxes
    QString quantidade, pesoLiquido, pesoBruto;
};

extern const QString kVerInfComp; // "(Ver Inf. Comp.)"

// Throws ErroLumidoc when an amount of the XML cannot be read.
QuadrosDanfe derivarCabecalho(NotaDanfe& nota);
void derivarItem(ItemDanfe& item);
void derivarItens(NotaDanfe& nota);

// The security-form data code (36 digits) of the public DANFE layout: the
// recipient's state and CNPJ/CPF, tpEmis, vNF in cents, whether ICMS and ICMS-ST
// are charged, the day of emission, and the modulus-11 digit.
QString codigoFormularioSeguranca(const Registro& cabecalho);

} // namespace lumidoc
