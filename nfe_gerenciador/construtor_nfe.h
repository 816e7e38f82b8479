#pragma once
// What the NF-e manager uses of the NF-e builder's module: the settings reader,
// the invoice-row readers, the next number, the answer-cut positions, the XML
// reader and the NF-e mail with its body.
#include <QString>

inline constexpr long HKEY_CURRENT_USER = long(0x80000001L);

// The stored text of the value, or "" when the store, the key or the value is
// missing, unreadable or not text. Never writes anything; names ignore letter case.
QString gfLerRegistro(long plRaiz, const QString& psChave, const QString& psNome);

// ChaveNFe of the transaction's invoice row; "" without a row or a key.
QString gfObterChaveNFe(long plTransacaoID);
// The named NotaFiscal column as text (dates "dd/mm/yyyy"), Null as "", "0" without
// a row. Only NotaFiscal's own columns are accepted; any other name throws.
QString gfObterDadoNotaFiscal(long plTransacaoID, const QString& psColuna);
// The highest NF-e number (model 55) of the series in the current operating unit,
// compared as numbers, plus 1, as nine digits; "" for an empty or non-numeric series.
QString gfObterProximoNumeroNFe(const QString& psSerie);
// Start and length of the date, the time and the protocol inside the authority's
// answer for the current unit's state; left as given when the state has no row.
void gfObterFormatoRetornoSefaz(int& piDataInicio, int& piDataTamanho, int& piHoraInicio, int& piHoraTamanho,
                                int& piProtocoloInicio, int& piProtocoloTamanho);
// The text of the first element named psElemento ("pai//elemento" looks inside the
// first "pai"); "" when the file cannot be read or has no such element.
QString gfObterValorTagXML(const QString& psArquivo, const QString& psElemento);

// The HTML body of the mail of an issued NF-e; every argument is escaped.
QString gfMontarCorpoEmailNFe(const QString& psSerie, const QString& psNumero, const QString& psNome,
                              const QString& psCpfCnpj, const QString& psChave, const QString& psProtocolo,
                              const QString& psEmpresa);
// One HTML message through the NF-e mail sender; attachments are paths joined by
// ";" and go only when the file exists. A failure shows its reason followed by
// " - Erro ao tentar enviar a mensagem" and answers false.
bool gfEnviarEmailNFe(const QString& psServidor, const QString& psPorta, bool pbAutenticar, bool pbSSL,
                      const QString& psUsuario, const QString& psSenha, const QString& psRemetente,
                      const QString& psAssunto, const QString& psDestinatario, const QString& psCorpoHTML,
                      const QString& psAnexos);
