// Forms and uploads as Werkzeug and PHP read them. Each server answers with a line for all that it found:
// "query name=value", "field name=value" and "file name=filename type md5".
#include "support/hosts/forms.h"
#include "support/peers/flask.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace corvane::test {
namespace {

// /echo lists query, then field, then file lines whatever their order in the request, and
// multi=True keeps a name that occurs twice. The limit of 20,000,000 bytes lies between the
// largest upload that must pass (about 17,000,000) and the one that must fail (21,000,000). /moved
// reads the whole body before it answers, so the redirect comes after a complete upload.
const std::string werkzeugRoutes = R"(
from hashlib import md5
app.config['MAX_CONTENT_LENGTH'] = 20_000_000

@app.route('/echo', methods=['GET', 'POST'])
def echo():
    lines = [f'{kind} {name}={value}\n' for kind, variables in (('query', request.args), ('field', request.form))
             for name, value in variables.items(multi=True)]
    return ''.join(lines + [f'file {name}={file.filename} {file.content_type} {md5(file.read()).hexdigest()}\n'
                            for name, file in request.files.items(multi=True)])

@app.post('/moved/<int:status>')
def moved(status):
    request.get_data()
    return Response(status=status, headers={'Location': '/echo'})
)";

class Werkzeug : public Flask {
public:
    Werkzeug() : Flask(werkzeugRoutes) {}
};

class Php {
public:
    // Together with a default constructor, this is what FormParser needs of a peer.
    std::string url(const std::string& path) const { return port_.url(path); }

private:
    // Stands before server_, since members are initialised in this order and the command line of
    // the server takes the port from here.
    ReservedPort port_;
    // -n leaves out php.ini, and a limit of 0 means no limit, so the large upload is not cut short
    // by PHP's defaults.
    Server server_{{"php8.2", "-n", "-d", "post_max_size=0", "-d", "upload_max_filesize=0", "-S",
                    "127.0.0.1:" + port_.text(), sourcePath("tests/interop/forms/echo_form.php")},
                   port_};
};

// The description is "name=filename type". md5sum reads the bytes from its standard input and
// prints the sum, blanks and "-", so the text up to the first blank is the sum.
std::string fileLine(const std::string& description, std::string_view bytes) {
    const std::string sum = run({"md5sum"}, bytes);
    return "file " + description + " " + sum.substr(0, sum.find(' ')) + "\n";
}

template <typename Peer>
class FormParser : public testing::Test {
protected:
    const Peer server;
    // Built from server, which therefore has to be declared first.
    const std::string echo = server.url("/echo");
    const TempDir folder;
};

using Peers = testing::Types<Werkzeug, Php>;
TYPED_TEST_SUITE(FormParser, Peers);

TYPED_TEST(FormParser, EachEncodingArrivesTwiceBesideTheQueryOfTheUrl) {
    // A repeated name with an empty value, the characters that separate or escape pairs, names and
    // values beyond ASCII, and a line that begins like a multipart boundary.
    const std::pair<std::string, std::string> variables[] = {
        {"tag[]", "a b+c&d=%41#"}, {"tag[]", ""}, {"città", "é€"}, {"lines", "one\r\n--two\n"}};
    for (const auto encoding : {CORVANE_FORM_URL_ENCODED, CORVANE_FORM_MULTIPART, CORVANE_FORM_QUERY}) {
        FormHost form(encoding);
        // The fragment must not reach the server, and with the query encoding the fields have to
        // join page=2 instead of replacing it.
        form.set(CORVANE_FORM_POST_PROP_URL, this->echo + "?page=2#top");
        std::string expected = "query page=2\n";
        // The second round shows that sending leaves the form as it was. expected is captured by
        // reference, so a call compares with the lines added so far.
        const auto submitTwice = [&] {
            for (int round = 0; round < 2; ++round) {
                EXPECT_EQ(form.send(), success);
                EXPECT_EQ(form.body(), expected) << "encoding " << encoding;
            }
        };
        submitTwice();
        for (const auto& [name, value] : variables) {
            form.addField(name, value);
            expected += (encoding == CORVANE_FORM_QUERY ? "query " : "field ") + name + "=" + value + "\n";
            submitTwice();
        }
    }
}

TYPED_TEST(FormParser, NamesAndTypesCannotForgeParametersOrHeaders) {
    // Written unescaped into a part's header, the quote would end the name and start a filename,
    // and the blank line would end the headers.
    const std::string name = "a\";filename=\"b\r\n\r\nc";
    const std::string escaped = "a%22;filename=%22b%0D%0A%0D%0Ac";
    FormHost form(CORVANE_FORM_MULTIPART);
    form.addField(name, "1");
    ASSERT_EQ(form.sendTo(this->echo), success);
    // Neither server decodes percent escapes in the names of parts, so the escaped form comes
    // back.
    EXPECT_EQ(form.body(), "field " + escaped + "=1\n");

    UploadHost upload;
    upload.addFile(name, this->folder.write(name, "contents"));
    upload.set(CORVANE_FILE_UPLOAD_PROP_FILE_CONTENT_TYPE, "text/x\r\n\r\nforged");
    ASSERT_EQ(upload.sendTo(this->echo), success);
    EXPECT_EQ(upload.body(), fileLine(escaped + "=" + escaped + " text/x%0D%0A%0D%0Aforged", "contents"));

    // Read as an escaped quote, a last backslash would let the file's name make the part a field of its own naming.
    UploadHost backslash;
    // The quoted name would run on to the next quote and become upload"; filename=, which leaves
    // name=admin outside the quotes as a parameter.
    backslash.addFile("upload\\", this->folder.write("; name=admin; x=.txt", "contents"));
    ASSERT_EQ(backslash.sendTo(this->echo), success);
    EXPECT_EQ(backslash.body(), fileLine("upload%5C=; name=admin; x=.txt text/plain", "contents"));
}

TYPED_TEST(FormParser, AnUploadArrivesWholeWithALengthAndInChunks) {
    const std::string photo = noise(200'000);
    std::string large;
    // 84 rounds of 200,000 bytes give 16,800,000, the first multiple above 16 MiB (16,777,216).
    while (large.size() <= 16 << 20)
        large += photo;
    UploadHost upload;
    upload.addFile("photo", this->folder.write("PHOTO.JPG", photo));
    upload.addFile("empty", this->folder.write("empty", ""));
    // Here the bytes come from memory and the path need not exist; just its last part, large.dat,
    // is sent.
    upload.addFile("large", "C:\\nowhere\\large.dat", large);
    upload.addField("user", "José");
    const std::string expected = "field user=José\n" + fileLine("photo=PHOTO.JPG image/jpeg", photo) +
                                 fileLine("empty=empty application/octet-stream", "") +
                                 fileLine("large=large.dat application/binary", large);
    // A "." in the name of the folder would count as the start of an extension.
    upload.set(CORVANE_FILE_UPLOAD_PROP_FILE_CONTENT_TYPE, "", 1);

    for (const std::string chunked : {"false", "true"}) {
        upload.config("UseChunkedEncoding=" + chunked);
        upload.progress.clear();
        ASSERT_EQ(upload.sendTo(this->echo), success);
        EXPECT_EQ(upload.body(), expected);
        // Progress may repeat a value but not fall back, and it has to pass through the middle
        // instead of jumping from 0 to 100.
        EXPECT_TRUE(std::ranges::is_sorted(upload.progress));
        EXPECT_THAT(upload.progress, testing::IsSupersetOf({0, 50, 99, 100}));
    }
}

using FormService = FormParser<Werkzeug>;

TEST_F(FormService, ARedirectIsOnlyFollowedOnRequestAndGetsTheBodyAgain) {
    UploadHost upload;
    upload.addFile("doc", "a.txt", "text");
    // By default the redirect itself is the result, reported as an error.
    EXPECT_EQ(upload.sendTo(server.url("/moved/303")), (Outcome{151, "HTTP protocol error. 303 SEE OTHER."}));

    upload.set(CORVANE_FILE_UPLOAD_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
    for (const std::string chunked : {"false", "true"}) {
        upload.config("UseChunkedEncoding=" + chunked);
        upload.progress.clear();
        ASSERT_EQ(upload.sendTo(server.url("/moved/307")), success);
        EXPECT_EQ(upload.body(), fileLine("doc=a.txt text/plain", "text"));
        // 307 keeps the method and the body, so the upload is sent twice and progress starts again
        // at 0 for the second request.
        EXPECT_THAT(upload.progress, testing::ElementsAre(0, testing::_, 100, 0, testing::_, 100));
    }
}

TEST_F(FormService, AnUploadThatIsTooLargeIsRefusedAndTheNextWorks) {
    UploadHost upload;
    upload.addFile("doc", "a.txt", std::string(21'000'000, 'x'));
    EXPECT_EQ(upload.sendTo(echo), (Outcome{151, "HTTP protocol error. 413 REQUEST ENTITY TOO LARGE."}));
    // Replaces the 21,000,000 bytes in the same object, and send() goes to the address used
    // before, so the refusal must leave nothing behind that spoils the next request.
    upload.set(CORVANE_FILE_UPLOAD_PROP_FILE_DATA, "small");
    EXPECT_EQ(upload.send(), success);
}

TEST_F(FormService, TheExamplesWork) {
    EXPECT_EQ(run({buildPath("examples/form_submit"), echo, "a", "1", "b", "x y"}), "field a=1\nfield b=x y\n");
    EXPECT_EQ(run({buildPath("examples/upload_file"), echo, "doc", folder.write("r.pdf", "%PDF")}),
              fileLine("doc=r.pdf application/pdf", "%PDF"));
}

} // namespace
} // namespace corvane::test
