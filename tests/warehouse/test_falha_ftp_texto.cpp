// The FTP failures an operator meets, in Portuguese: by libcurl's code, or by
// the server's reply code where that says more; what the table does not know
// keeps libcurl's text.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include "TFalhaFtpTexto.h"

namespace {
// One row holds the three inputs of CausaFtp and the text it must return. The strings are bare
// pointers to literals, which live as long as the program, so rows can be copied freely.
struct TCasoFalhaFtp {
  // Ends the generated test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest requires.
  const char* nome;
  CURLcode codigo;
  // Reaches the result in two rows only: in brackets after the certificate message, and as the
  // whole text for the code the table does not know.
  const char* biblioteca;
  // Empty stands for no line from the server. It can decide the text when the code is the same:
  // CURLE_UPLOAD_FAILED with 550 gives a refused write, with 553 a refused file name.
  const char* resposta;
  const char* esperado;
};

const TCasoFalhaFtp kCasos[] = {
    {"LoginRefused", CURLE_LOGIN_DENIED, "Access denied: 530", "530 Login incorrect.",
     "o servidor FTP recusou o usuário ou a senha"},
    {"LoginRefusedWithoutReply", CURLE_LOGIN_DENIED, "Access denied: 530", "",
     "o servidor FTP recusou o usuário ou a senha"},
    {"CannotConnect", CURLE_COULDNT_CONNECT, "Failed to connect to 127.0.0.1 port 1: Connection refused", "",
     "não foi possível conectar ao servidor FTP"},
    {"UnknownHost", CURLE_COULDNT_RESOLVE_HOST, "Could not resolve host: armazem.invalido", "",
     "o endereço do servidor FTP não foi encontrado"},
    {"TimeOut", CURLE_OPERATION_TIMEDOUT, "Operation too slow. Less than 1 bytes/sec transferred", "",
     "o servidor FTP não respondeu no tempo limite"},
    {"ConnectionLost", CURLE_RECV_ERROR, "Failure when receiving data from the peer", "",
     "a conexão com o servidor FTP caiu"},
    {"ConnectionClosedByTheServer", CURLE_GOT_NOTHING, "Server returned nothing", "421 Timeout.",
     "o servidor FTP encerrou a conexão"},
    {"FileNotFound", CURLE_REMOTE_FILE_NOT_FOUND, "Remote file not found", "",
     "o arquivo não foi encontrado no servidor FTP"},
    {"FileNotDelivered", CURLE_FTP_COULDNT_RETR_FILE, "RETR response: 550", "550 Failed to open file.",
     "o servidor FTP não entregou o arquivo (não existe ou não há permissão)"},
    {"FolderDenied", CURLE_REMOTE_ACCESS_DENIED, "Server denied you to change to the given directory",
     "550 Failed to change directory.", "o servidor FTP negou acesso à pasta (não existe ou não há permissão)"},
    {"UploadRefused", CURLE_UPLOAD_FAILED, "Failed FTP upload: 550", "550 Permission denied.",
     "o servidor FTP recusou gravar o arquivo (sem permissão ou sem espaço)"},
    {"NameRefused", CURLE_UPLOAD_FAILED, "Failed FTP upload: 553", "553 Could not create file.",
     "o servidor FTP não aceita esse nome de arquivo"},
    // Which certificate step failed is kept for whoever sets the server up.
    {"CertificateRefused", CURLE_PEER_FAILED_VERIFICATION, "SSL certificate problem: self-signed certificate", "",
     "o certificado do servidor FTP não foi aceito (SSL certificate problem: self-signed certificate)"},
    {"UnknownFailureKeepsTheLibrarysText", CURLE_BAD_CONTENT_ENCODING, "Unrecognized content encoding type", "",
     "Unrecognized content encoding type"},
};

class FalhaFtpTexto : public ::testing::TestWithParam<TCasoFalhaFtp> {};
}  // namespace

TEST_P(FalhaFtpTexto, SaysTheCauseInPortuguese) {
  const TCasoFalhaFtp& c = GetParam();
  // Both sides are compared as UTF-8 bytes, so an accent or a bracket that differs fails the row.
  EXPECT_EQ(CausaFtp(c.codigo, QString::fromUtf8(c.biblioteca), QString::fromUtf8(c.resposta)).toStdString(),
            c.esperado);
}

// libcurl keeps some refusals only as a code in its own text: the code is the reply then.
TEST(FalhaFtpTextoResposta, TakesTheCodeFromTheLibrarysTextWhenTheServersLineIsMissing) {
  EXPECT_EQ(RespostaFtp("Failed FTP upload: 550", ""), "550");
  EXPECT_EQ(RespostaFtp("Access denied: 530", ""), "530");
  // When the server's line is there it is returned whole, not cut down to its code.
  EXPECT_EQ(RespostaFtp("Failed FTP upload: 550", "550 Permission denied."), "550 Permission denied.");
  // Digits alone are not a reply: neither the 127 of the address nor the 2121 of the port may be
  // taken for one, so the result is empty.
  EXPECT_EQ(RespostaFtp("Failed to connect to 127.0.0.1 port 2121: Connection refused", ""), "");
}

// The last argument names each test after its row instead of its index, giving for example
// Casos/FalhaFtpTexto.SaysTheCauseInPortuguese/NameRefused.
INSTANTIATE_TEST_SUITE_P(Casos, FalhaFtpTexto, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });
